// Draws draw lists with OpenGL ES 2.0 in as few calls as possible. Lists that are kept from frame
// to frame (pictures, labels, fills, meshes) live in GPU buffers of their own, uploaded once and
// drawn with their transform and colour as uniforms. Small and one-off lists are transformed on the
// CPU into one vertex stream instead, drawn in one call per run of plain-colour or glyph triangles
// (the font atlas is the only texture): below a few hundred vertices a draw call costs more than
// the copy. Large stretches of opaque triangles draw with blending off: the same pixels, but a
// software renderer then skips whatever they cover whole.
#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/gles2/GlShader.h"
#include "platform/core/Color.h"
#include "platform/render/draw/Affine2.h"
#include "platform/render/draw/DrawList.h"

namespace snail {

class SdfFont;

// A draw list's copy in GPU buffers, held for its owner by the batch renderer (slot 0: none yet).
// The owner sets `stale` when the list changes (it is uploaded again at its next draw) and hands
// the handle back with Release when the list goes.
struct GpuListHandle {
  std::uint32_t slot = 0;
  bool stale = true;
};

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
  // The same for a list that stays unchanged over many frames: drawn from its GPU copy in `handle`
  // (uploaded now if it has none or it is stale), in its place among the streamed lists. Lists of
  // fewer than `minStaticVertices()` vertices are streamed all the same.
  void AddStatic(const DrawList& list, GpuListHandle& handle, const Affine2& toPixels, Color multiply = Color::White(),
                 Color add = Color::Clear());
  // Frees the GPU copy (the handle is then empty).
  void Release(GpuListHandle& handle);
  // Draws everything added since Begin and leaves blending on, no texture bound.
  void End();

  // What a frame asked of the GPU, for the benchmarks: triangles submitted, vertex and index bytes
  // uploaded, and (only while `countPixels` is on: it walks every triangle) the pixels the
  // triangles cover inside the target, overdraw counted.
  struct FrameStats {
    int drawCalls = 0;
    std::size_t triangles = 0, uploadBytes = 0;
    double pixels = 0;
  };
  int drawCallsLastFrame() const { return stats_.drawCalls; }
  const FrameStats& stats() const { return stats_; }
  void ResetStats() { stats_ = {}; }
  void SetCountPixels(bool on) { countPixels_ = on; }
  // Lists held in GPU buffers, and their bytes there.
  std::size_t staticLists() const { return slots_.size() - freeSlots_.size(); }
  std::size_t staticBytes() const;
  // Below this many vertices a kept list is streamed all the same (on a software renderer: the
  // second figure).
  static constexpr std::size_t kMinStaticVertices = 256, kMinStaticVerticesSoftware = 4096;
  std::size_t minStaticVertices() const { return minStaticVertices_; }
  void SetMinStaticVertices(std::size_t count) { minStaticVertices_ = count; }

 private:
  struct GpuVertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
    std::uint8_t edge, pad0, pad1, pad2;
  };
  // The form of a kept list: canvas units, and the fringe's direction for the vertex shader.
  struct StaticVertex {
    float x, y, ex, ey, u, v;
    std::uint8_t r, g, b, a;
    std::uint8_t edge, pad0, pad1, pad2;
  };
  // A stretch of a kept list's indices that draws in one call: glyphs, or plain triangles that are
  // all opaque (with their summed area in canvas units², which decides at each draw whether the
  // stretch is large enough on screen to draw without blending) or not.
  struct Span {
    std::uint32_t first, count;
    float area;
    bool textured, opaque;
  };
  struct StaticList {
    GLuint vbo = 0, ibo = 0;
    bool uploaded = false;
    std::size_t bytes = 0;
    std::vector<Span> spans;
  };
  // A linked program and its uniforms, with the values last given to them.
  struct Program {
    GlShader shader;
    GLint scale = -1, row0 = -1, row1 = -1, multiply = -1, add = -1;
    std::array<float, 16> values = {};
    bool set = false;
    bool Build(const char* vertex, const char* fragment, std::string& error);
  };
  struct Run {
    bool textured;
    bool opaque;                 // drawn with blending off
    std::uint32_t first, count;  // in indices_
  };
  void UploadAtlas();
  void Upload(const DrawList& list, StaticList& slot);
  // Appends the triangles indices_[first, first + count) to the last run if it is of the same kind.
  void AddToRun(bool textured, bool opaque, std::uint32_t first, std::uint32_t count);
  // Makes `textured`'s program current with this transform and colour.
  void UseProgram(bool textured, const Affine2& toPixels, Color multiply, Color add, float alpha);
  // Draws the streamed lists added so far.
  void Flush();
  void SetBlending(bool on);
  // Adds the pixels a kept list's triangles cover under `toPixels` to the frame's figure.
  void CountPixels(const DrawList& list, const Affine2& toPixels);
  void DrawIndices(std::uint32_t first, std::uint32_t count);

  SdfFont* font_ = nullptr;
  Program solid_, glyphs_;
  GLuint vbo_ = 0, ibo_ = 0, atlas_ = 0;
  std::vector<GpuVertex> vertices_;
  std::vector<std::uint16_t> indices_;
  std::vector<Run> runs_;
  std::vector<StaticList> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<StaticVertex> uploadVertices_;
  std::vector<std::uint16_t> uploadIndices_;
  std::size_t minStaticVertices_ = kMinStaticVertices;
  int width_ = 1, height_ = 1;
  FrameStats stats_;
  bool countPixels_ = false;
  bool blending_ = true;
};

}  // namespace snail
