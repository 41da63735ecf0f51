// The camera filters as post-process passes: the scene is drawn into an offscreen framebuffer,
// then bloom and flare passes run at a quarter of the size and one pass composes the picture.
#pragma once

#include <GLES2/gl2.h>

#include <string>

#include "platform/backend/sdl/FilterSettings.h"
#include "platform/backend/sdl/GlShader.h"

namespace snail {

class GlPostProcess {
 public:
  GlPostProcess() = default;
  GlPostProcess(const GlPostProcess&) = delete;
  GlPostProcess& operator=(const GlPostProcess&) = delete;
  ~GlPostProcess();

  bool Init(std::string& error);
  // Binds the offscreen scene target of `width` × `height` pixels (made or resized as needed).
  void BeginScene(int width, int height);
  // Runs the passes the settings switch on and writes the result into the rectangle (x, y, w, h)
  // of the framebuffer `target` (0: the window), which has the scene's size.
  void Compose(const FilterSettings& filters, GLuint target, int x, int y, int w, int h);

 private:
  struct Target {
    GLuint texture = 0, framebuffer = 0;
    int width = 0, height = 0;
  };
  void Ensure(Target& t, int width, int height);
  void Release(Target& t);
  void DrawQuad();
  // Bright pass from the scene into `out`, then blurred back and forth with `scratch`.
  void Bloom(float threshold, float blurPixels, Target& out, Target& scratch);
  void Blur(Target& image, Target& scratch, float spreadPixels);

  GlShader bright_, blur_, flare_, compose_;
  GLuint quad_ = 0;
  GLuint black_ = 0;
  Target scene_, bloomA_, bloomB_, lensA_, lensB_, flareA_, flareB_;
  int width_ = 0, height_ = 0;
};

}  // namespace snail
