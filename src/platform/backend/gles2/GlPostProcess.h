// The camera filters as post-process passes: the scene is drawn into an offscreen framebuffer,
// then a bright pass that also blurs across and a blur down that adds the flares and the vignette
// (without a glow, one pass of the vignette alone) run at an eighth of the size, and one pass
// composes the picture.
#pragma once

#include <GLES2/gl2.h>

#include <string>

#include "platform/backend/gles2/FilterSettings.h"
#include "platform/backend/gles2/GlShader.h"

namespace snail {

class GlPostProcess {
 public:
  GlPostProcess() = default;
  GlPostProcess(const GlPostProcess&) = delete;
  GlPostProcess& operator=(const GlPostProcess&) = delete;
  ~GlPostProcess();

  bool Init(std::string& error);
  // Builds the filter shaders on first use, so a screen without filters never pays for them (at
  // start, or in memory); false, after one error line, where the driver cannot build them.
  bool Ready();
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
  void Ensure(Target& t, int width, int height, GLint filter = GL_LINEAR);
  // The composition for a set of ComposeFeature bits, built on first use; null if it fails.
  GlShader* ComposeVariant(int variant, std::string& error);
  void Release(Target& t);
  void DrawQuad();
  // The glow is worked out at 1/8 of the size each way (a blurred glow loses nothing by it; on a
  // software renderer these passes cost about as much as the whole scene at a quarter of the size).
  static constexpr int kGlowDivisor = 8;
  enum ComposeFeature { kAberration = 1, kGlow = 2, kGrey = 4 };
  static constexpr int kComposeVariants = 8;

  GlShader bright_;
  GlShader blur_[2];                    // without and with the lens flares
  GlShader vignette_;                   // the glow texture's vignette where nothing glows
  GlShader compose_[kComposeVariants];  // by ComposeFeature bits
  GLuint quad_ = 0;
  // The scene at full size; at an eighth of the size the half-blurred bright pass (blooms in rgb, the
  // flares' source in alpha) and the glow (blooms and flares in rgb, the vignette in alpha).
  Target scene_, glow_, scratch_;
  int width_ = 0, height_ = 0;
  bool BuildShaders(std::string& error);
  enum class Shaders { NotBuilt, Built, Failed };
  Shaders shaders_ = Shaders::NotBuilt;
  bool composeFailureLogged_ = false;
  bool bgra_ = false;  // render targets in BGRA (GL_EXT_texture_format_BGRA8888)
};

}  // namespace snail
