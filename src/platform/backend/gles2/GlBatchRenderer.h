// Draws draw lists with OpenGL ES 2.0 in as few calls as possible. Lists that are kept from frame
// to frame (pictures, labels, fills, meshes) live in GPU buffers of their own, uploaded once and
// drawn with their transform and colour as uniforms. One-off lists and kept ones that keep changing
// are transformed on the CPU into one vertex stream instead, drawn in one call per run of
// plain-colour or glyph triangles (the font atlas is the only texture). On Mesa's software
// renderers, where a draw call costs more than a small list, small kept lists share pools of
// buffers, each with its own slot of transform and colour in a uniform array: those drawn one
// after another draw in one call, and none is sent again while it keeps its shape. Large
// stretches of opaque triangles draw with blending off: the same pixels, but a software renderer
// then skips whatever they cover whole. Triangles outside the view are left out of the stream, and
// kept lists are cut into pieces of a few dozen triangles that are culled one by one, so a long
// backdrop of which the screen shows a sliver costs a sliver.
#pragma once

#include <GLES2/gl2.h>

#include <algorithm>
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
  // fewer than `minStaticVertices()` vertices share pools of buffers; those that change after their
  // first upload are streamed from then on.
  void AddStatic(const DrawList& list, GpuListHandle& handle, const Affine2& toPixels, Color multiply = Color::White(),
                 Color add = Color::Clear());
  // Frees the GPU copy (the handle is then empty).
  void Release(GpuListHandle& handle);
  // Draws the streamed lists added so far (before a change of GL state such as the scissor).
  void Flush();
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
  // The rows that the scissor lets through: what lies wholly outside them is not drawn, nor counted
  // in the pixel figure.
  void SetCountRows(float from, float to) { countRows_ = {from, to}; }
  // Triangles wholly outside this rectangle of target pixels are not drawn (Begin sets the whole
  // target; the caller may narrow it to a camera's view, with room for soft borders).
  void SetView(Vector2 lo, Vector2 hi) {
    viewLo_ = lo;
    viewHi_ = hi;
  }
  // Lists held in GPU buffers, and their bytes there.
  std::size_t staticLists() const { return slots_.size() - freeSlots_.size(); }
  std::size_t staticBytes() const;
  // Below this many vertices a kept list shares a pool. Only on Mesa's software renderers (the
  // second figure), where a draw call of its own costs more than the list: elsewhere every kept
  // list has buffers of its own (in Chromium's WebGL, pools cost the GPU process 8 MB more).
  static constexpr std::size_t kMinStaticVertices = 0, kMinStaticVerticesSoftware = 4096;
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
    std::uint8_t edge, slot, pad1, pad2;  // slot: the list's place in its pool's uniforms
  };
  // A stretch of a kept list's indices that draws in one call: glyphs, or plain triangles that are
  // all opaque (with their summed area in canvas units², which decides at each draw whether the
  // stretch is large enough on screen to draw without blending) or not.
  // Its pieces (in order, `pieceCount` from `firstPiece`) are culled one by one against the view.
  struct Span {
    std::uint32_t first, count;
    float area;
    bool textured, opaque;
    std::uint32_t firstPiece = 0, pieceCount = 0;
  };
  // A few consecutive triangles of a span, with their bounds in canvas units.
  struct Piece {
    std::uint32_t first, count;
    Vector2 lo, hi;
  };
  // How a kept list is drawn: from a pool it shares, from buffers of its own, or streamed (it
  // changes). Decided at its first upload.
  enum class Sharing : std::uint8_t { Undecided, Pooled, Alone, Streamed };
  struct StaticList {
    GLuint vbo = 0, ibo = 0;
    bool uploaded = false;
    std::size_t bytes = 0;
    std::vector<Span> spans;
    std::vector<Piece> pieces;
    Sharing sharing = Sharing::Undecided;
    int pool = -1;  // while pooled: its pool, its slot there and where its indices start in it
    std::uint32_t poolSlot = 0, poolFirst = 0;
  };
  // Buffers of fixed size shared by up to kPoolLists small lists of one kind (plain or glyphs),
  // filled from the start; emptied for reuse once the last of its lists is gone.
  static constexpr std::uint32_t kPoolLists = 16, kPoolVertices = 4096, kPoolIndices = 6 * kPoolVertices;
  struct Pool {
    GLuint vbo = 0, ibo = 0;
    bool textured = false;
    std::uint32_t vertices = 0, indices = 0, slots = 0, live = 0;
  };
  // Pooled lists waiting to draw in one call: a stretch of one pool's indices, and the slots in it.
  struct PooledRun {
    int pool = -1;
    std::uint32_t first = 0, count = 0, slots = 0;
  };
  // A linked program and its uniforms, with the values last given to them.
  struct Program {
    GlShader shader;
    GLint scale = -1, row0 = -1, row1 = -1, multiply = -1, add = -1, slots = -1;
    std::array<float, 16> values = {};
    bool set = false;
    bool Build(const std::string& vertex, const char* fragment, std::string& error);
  };
  struct Run {
    bool textured;
    bool opaque;                 // drawn with blending off
    std::uint32_t first, count;  // in indices_
  };
  void UploadAtlas();
  void Upload(const DrawList& list, StaticList& slot);
  // The slot of `handle`, given one if it has none (it is then stale).
  StaticList& SlotFor(GpuListHandle& handle);
  // Appends a batch's vertex range to uploadVertices_ (slot 0) and its indices, numbered after the
  // vertices appended before, to uploadIndices_.
  void AppendBatch(const DrawList& list, const DrawBatch& batch, bool textured);
  // Draws a small kept list from a pool, placing it there first when it is stale. Returns how the
  // list is to be drawn when not pooled.
  Sharing AddPooled(const DrawList& list, GpuListHandle& handle, const Affine2& toPixels, Color multiply, Color add);
  // Copies the list into a pool with room; false when it is not pooled (mixed kinds, too large, or
  // opaque over enough pixels to be worth drawing without blending).
  bool PlaceInPool(const DrawList& list, StaticList& slot, float pixelsPerUnit2);
  void LeavePool(StaticList& slot);
  void DrawPooled();
  // Draws the streamed triangles added so far.
  void FlushStream();
  // Points the attributes at the bound buffer of kept vertices, with the pool slot or without.
  void BindKeptAttributes(bool slots);
  // Appends the triangles indices_[first, first + count) to the last run if it is of the same kind.
  void AddToRun(bool textured, bool opaque, std::uint32_t first, std::uint32_t count);
  // Makes `textured`'s program current with this transform and colour.
  void UseProgram(bool textured, const Affine2& toPixels, Color multiply, Color add, float alpha);
  void SetBlending(bool on);
  // Cuts the kept list's spans into pieces with bounds, for culling.
  static void CutPieces(StaticList& slot, const std::vector<StaticVertex>& vertices,
                        const std::vector<std::uint16_t>& indices);
  // Whether a piece's bounds under `toPixels` touch the view.
  bool Visible(const Piece& piece, const Affine2& toPixels) const;
  // Adds the pixels of the list's triangles at indices [first, first + count) to the figure, when
  // it is counted.
  void CountPixels(const DrawList& list, std::uint32_t first, std::uint32_t count, const Affine2& toPixels);
  void DrawIndices(std::uint32_t first, std::uint32_t count);
  // The view narrowed to the scissor's rows (with room for soft borders), what is culled against.
  Vector2 CullLo() const { return {viewLo_.x, std::max(viewLo_.y, countRows_[0] - kViewMargin)}; }
  Vector2 CullHi() const { return {viewHi_.x, std::min(viewHi_.y, countRows_[1] + kViewMargin)}; }
  // Room around the view for the soft borders, which the vertex shader moves a pixel out.
  static constexpr float kViewMargin = 4;

  SdfFont* font_ = nullptr;
  Program solid_, glyphs_, pooledSolid_, pooledGlyphs_;
  bool derivatives_ = false, poolProgramsTried_ = false, poolPrograms_ = false;
  GLuint vbo_ = 0, ibo_ = 0, atlas_ = 0;
  std::vector<GpuVertex> vertices_;
  std::vector<std::uint16_t> indices_;
  std::vector<Run> runs_;
  std::vector<StaticList> slots_;
  std::vector<Pool> pools_;
  PooledRun pooledRun_;
  // Per pool slot: the two rows of its transform, its colour multiplier (alpha: the alpha scale)
  // and offset.
  std::array<float, 16 * kPoolLists> slotValues_ = {};
  std::vector<std::uint32_t> freeSlots_;
  std::vector<GpuVertex> batchVertices_;  // one batch's vertices in pixels, before culling
  std::vector<std::uint32_t> remap_;      // batch vertex → stream vertex (UINT32_MAX: not used)
  std::vector<StaticVertex> uploadVertices_;
  std::vector<std::uint16_t> uploadIndices_;
  std::size_t minStaticVertices_ = kMinStaticVertices;
  int width_ = 1, height_ = 1;
  FrameStats stats_;
  Vector2 viewLo_, viewHi_;
  bool countPixels_ = false;
  std::array<float, 2> countRows_ = {-1e30f, 1e30f};
  bool blending_ = true;
};

}  // namespace snail
