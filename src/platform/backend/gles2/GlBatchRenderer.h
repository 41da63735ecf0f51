// Draws draw lists with OpenGL ES 2.0 in as few calls as possible: every list of a camera is
// transformed on the CPU into one vertex stream, drawn in one call per run of plain-colour or glyph
// triangles (the font atlas is the only texture). Large stretches of opaque triangles draw with
// blending off: the same pixels, but a software renderer then skips whatever they cover whole.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/gles2/GlShader.h"
#include "platform/core/Color.h"
#include "platform/render/draw/Affine2.h"
#include "platform/render/draw/DrawList.h"

namespace snail {

class SdfFont;

class GlBatchRenderer {
 public:
  GlBatchRenderer() = default;
  GlBatchRenderer(const GlBatchRenderer&) = delete;
  GlBatchRenderer& operator=(const GlBatchRenderer&) = delete;
  ~GlBatchRenderer();

  // Needs a current GL context. `font` provides the atlas (may be null: text then draws nothing).
  bool Init(SdfFont* font, std::string& error);

  // Starts a pass into a target of `width` × `height` pixels (y up from the bottom left).
  void Begin(int width, int height);
  // Adds a list whose canvas units `toPixels` maps to target pixels, with a colour multiplier and an
  // additive offset (alpha scales by multiplier + offset, so soft borders stay transparent).
  void Add(const DrawList& list, const Affine2& toPixels, Color multiply = Color::White(), Color add = Color::Clear());
  // Draws everything added since Begin.
  void Flush();

  int drawCallsLastFrame() const { return drawCalls_; }
  void ResetStats() { drawCalls_ = 0; }

 private:
  struct GpuVertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
    std::uint8_t edge, pad0, pad1, pad2;
  };
  void UploadAtlas();

  SdfFont* font_ = nullptr;
  struct Run {
    bool textured;
    bool opaque;                 // drawn with blending off
    std::uint32_t first, count;  // in indices_
  };
  // Appends the triangles indices_[first, first + count) to the last run if it is of the same kind.
  void AddToRun(bool textured, bool opaque, std::uint32_t first, std::uint32_t count);
  GlShader solid_, glyphs_;
  GLuint vbo_ = 0, ibo_ = 0, atlas_ = 0;
  std::vector<GpuVertex> vertices_;
  std::vector<std::uint16_t> indices_;
  std::vector<Run> runs_;
  int width_ = 1, height_ = 1;
  int drawCalls_ = 0;
};

}  // namespace snail
