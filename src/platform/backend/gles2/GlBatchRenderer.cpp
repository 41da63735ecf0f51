// Draws draw lists with OpenGL ES 2.0 in as few calls as possible: kept lists from GPU buffers,
// the rest streamed.
#include "platform/backend/gles2/GlBatchRenderer.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/backend/gles2/SdfFont.h"
#include "platform/core/Log.h"

namespace snail {

namespace {
// Kept lists are in canvas units: the row vectors of the 2×3 matrix place them, and the soft
// border's vertices move one target pixel outward whatever the scale. Streamed vertices are already
// in pixels and draw with the identity and no fringe (a_extrude is then a constant zero). Pooled
// lists take their matrix and colours from their slot's four vectors in u_slots.
std::string VertexShader(bool pooled, std::uint32_t slots) {
  std::string source = pooled ? "#define POOLED\n#define SLOTS " + std::to_string(4 * slots) + "\n" : "";
  source += R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute float a_edge;
attribute vec2 a_extrude;
uniform vec2 u_scale;
#ifdef POOLED
attribute float a_slot;
uniform vec4 u_slots[SLOTS];
#else
uniform vec3 u_row0;
uniform vec3 u_row1;
uniform vec4 u_multiply;
uniform vec4 u_add;
#endif
varying vec2 v_uv;
varying vec4 v_color;
varying float v_edge;
void main() {
#ifdef POOLED
  int s = 4 * int(a_slot + 0.5);
  vec3 row0 = u_slots[s].xyz;
  vec3 row1 = u_slots[s + 1].xyz;
  vec4 multiply = u_slots[s + 2];
  vec4 add = u_slots[s + 3];
#else
  vec3 row0 = u_row0;
  vec3 row1 = u_row1;
  vec4 multiply = u_multiply;
  vec4 add = u_add;
#endif
  vec3 p = vec3(a_position, 1.0);
  vec2 position = vec2(dot(row0, p), dot(row1, p));
  vec2 d = vec2(dot(row0.xy, a_extrude), dot(row1.xy, a_extrude));
  float len = length(d);
  if (len > 0.0) position += d * (length(a_extrude) / len);
  v_uv = a_uv;
  v_color = clamp(a_color * multiply + add, 0.0, 1.0);
  v_edge = a_edge;
  gl_Position = vec4(position * u_scale - 1.0, 0.0, 1.0);
}
)";
  return source;
}
// Plain triangles: the vertex colour alone. Kept this simple on purpose: a software renderer
// (llvmpipe) fills such triangles on its fast path, many times quicker than a textured shader.
constexpr const char* kFragmentSolid = R"(
precision mediump float;
varying vec2 v_uv;
varying vec4 v_color;
varying float v_edge;
void main() {
  gl_FragColor = v_color;
}
)";

// Glyphs read the distance field and cut it at their edge. With screen-space derivatives the cut is
// softened over about one screen pixel; without them, over a fixed band of the field.
std::string GlyphFragmentShader(bool derivatives) {
  std::string source = derivatives ? "#extension GL_OES_standard_derivatives : enable\n" : "";
  source += R"(
precision mediump float;
uniform sampler2D u_atlas;
varying vec2 v_uv;
varying vec4 v_color;
varying float v_edge;
void main() {
  float d = texture2D(u_atlas, v_uv).a;
)";
  source += derivatives ? R"(
  float w = max(fwidth(d) * 0.7, 1.0 / 255.0);
  float a = clamp((d - v_edge) / (2.0 * w) + 0.5, 0.0, 1.0);
)"
                        : R"(
  float a = smoothstep(v_edge - 0.04, v_edge + 0.04, d);
)";
  source += R"(
  gl_FragColor = vec4(v_color.rgb, v_color.a * a);
}
)";
  return source;
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
constexpr std::size_t kMaxVertices = 65535;
// Triangles per piece of a kept list culled as one: small enough that a long backdrop mostly off
// the screen draws little of itself, large enough that the test costs next to nothing.
constexpr std::uint32_t kPieceTriangles = 48;
// Opaque triangles in a row covering at least this many pixels (one tile of Mesa's software
// renderer) make a run of their own with blending off; smaller ones are not worth a draw call and
// stay in the blended run, where an alpha of 1 gives the same pixels.
constexpr float kOpaqueRunPixels = 64 * 64;
// The alpha scale below which a vertex of alpha 255 no longer comes out as 255.
constexpr float kOpaqueAlphaScale = 254.5f / 255.0f;

float TwiceArea(const float* a, const float* b, const float* c) {
  return std::abs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]));
}

// The area of the triangle (a, b, c) in pixels that lies inside [0, w] × [y0, y1].
double ClippedArea(Vector2 a, Vector2 b, Vector2 c, float w, float y0, float y1) {
  std::array<Vector2, 9> poly = {a, b, c}, next{};
  std::size_t n = 3;
  // One edge of the target at a time: axis (0: x, 1: y), limit, and which side is kept.
  const std::array<std::array<float, 3>, 4> planes = {{{0, 0, 1}, {0, w, -1}, {1, y0, 1}, {1, y1, -1}}};
  for (const auto& plane : planes) {
    const bool onX = plane[0] == 0;
    const float limit = plane[1], sign = plane[2];
    auto inside = [onX, limit, sign](Vector2 p) { return sign * ((onX ? p.x : p.y) - limit) >= 0; };
    std::size_t m = 0;
    for (std::size_t i = 0; i < n && m + 2 <= next.size(); ++i) {
      Vector2 p = poly[i], q = poly[(i + 1) % n];
      float dp = (onX ? p.x : p.y) - limit, dq = (onX ? q.x : q.y) - limit;
      if (inside(p)) next[m++] = p;
      if (inside(p) != inside(q)) next[m++] = p + (q - p) * (dp / (dp - dq));
    }
    poly = next;
    n = m;
    if (n < 3) return 0;
  }
  double twice = 0;
  for (std::size_t i = 0; i < n; ++i) {
    Vector2 p = poly[i], q = poly[(i + 1) % n];
    twice += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
  }
  return std::fabs(twice) / 2;
}

enum Attribute : GLuint { kPosition, kUv, kColor, kEdge, kExtrude, kSlot, kAttributes };

// The vertex range [lo, hi] a batch's indices use.
void BatchRange(const DrawList& list, const DrawBatch& batch, std::uint32_t& lo, std::uint32_t& hi) {
  lo = UINT32_MAX;
  hi = 0;
  for (std::uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) {
    lo = std::min(lo, list.indices[i]);
    hi = std::max(hi, list.indices[i]);
  }
}

// A vertex in target pixels: the soft border moved one pixel outward, whatever the list's scale.
Vector2 Placed(const DrawVertex& v, const Affine2& m) {
  Vector2 p = m.Apply(v.position);
  if (v.extrude.x != 0 || v.extrude.y != 0) {
    Vector2 d = m.ApplyVector(v.extrude);
    float len = d.magnitude();
    if (len > 0) p += d * (v.extrude.magnitude() / len);
  }
  return p;
}

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(bytes)); }
}  // namespace

bool GlBatchRenderer::Program::Build(const std::string& vertex, const char* fragment, std::string& error) {
  if (!shader.Build(vertex.c_str(), fragment, {"a_position", "a_uv", "a_color", "a_edge", "a_extrude", "a_slot"},
                    error))
    return false;
  scale = shader.Uniform("u_scale");
  row0 = shader.Uniform("u_row0");
  row1 = shader.Uniform("u_row1");
  multiply = shader.Uniform("u_multiply");
  add = shader.Uniform("u_add");
  slots = shader.Uniform("u_slots");
  shader.Use();
  glUniform1i(shader.Uniform("u_atlas"), 0);
  set = false;
  return true;
}

GlBatchRenderer::~GlBatchRenderer() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (atlas_) glDeleteTextures(1, &atlas_);
  for (StaticList& slot : slots_) {
    if (slot.vbo) glDeleteBuffers(1, &slot.vbo);
    if (slot.ibo) glDeleteBuffers(1, &slot.ibo);
  }
  for (Pool& pool : pools_) {
    glDeleteBuffers(1, &pool.vbo);
    glDeleteBuffers(1, &pool.ibo);
  }
}

bool GlBatchRenderer::Init(SdfFont* font, std::string& error) {
  font_ = font;
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  derivatives_ = extensions && std::strstr(extensions, "GL_OES_standard_derivatives");
  if (!solid_.Build(VertexShader(false, 0), kFragmentSolid, error) ||
      !glyphs_.Build(VertexShader(false, 0), GlyphFragmentShader(derivatives_).c_str(), error))
    return false;
  // Mesa's software renderers shade vertices on the calling thread and pay more for a draw call
  // than for the copy into the stream (measured on the race: kept lists of a few hundred vertices
  // in buffers of their own cost a frame more than they save): there only the largest lists get
  // buffers of their own, and the rest share pools.
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe")))
    minStaticVertices_ = kMinStaticVerticesSoftware;
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glGenTextures(1, &atlas_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (font_) {
    // Filled row by row as glyphs arrive: the rows no glyph has reached stay untouched.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, SdfFont::kAtlasSize, SdfFont::kAtlasSize, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 nullptr);
    UploadAtlas();
  } else {
    const std::uint8_t solid[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, 2, 2, 0, GL_ALPHA, GL_UNSIGNED_BYTE, solid);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

void GlBatchRenderer::UploadAtlas() {
  if (!font_ || font_->dirtyRowCount() == 0) return;
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const std::uint8_t* rows =
      font_->atlas().data() + static_cast<std::size_t>(font_->dirtyFirstRow()) * SdfFont::kAtlasSize;
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, font_->dirtyFirstRow(), SdfFont::kAtlasSize, font_->dirtyRowCount(), GL_ALPHA,
                  GL_UNSIGNED_BYTE, rows);
  font_->ClearDirty();
}

void GlBatchRenderer::Begin(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  viewLo_ = {-kViewMargin, -kViewMargin};
  viewHi_ = {static_cast<float>(width_) + kViewMargin, static_cast<float>(height_) + kViewMargin};
  countRows_ = {-1e30f, 1e30f};
  vertices_.clear();
  indices_.clear();
  runs_.clear();
  // The filter passes between cameras use blending and textures of their own.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);
  blending_ = true;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas_);
}

void GlBatchRenderer::Add(const DrawList& list, const Affine2& m, Color mul, Color add) {
  if (list.indices.empty()) return;
  float alphaScale = std::clamp(mul.a + add.a, 0.0f, 1.0f);
  if (alphaScale <= 0) return;
  DrawPooled();  // what was added before draws first
  bool plainColor = mul == Color::White() && add == Color::Clear();
  float solidU = font_ ? SdfFont::kSolidU : 0.25f, solidV = font_ ? SdfFont::kSolidV : 0.25f;
  // The list's vertices are copied once per batch range they appear in; lists are mostly one batch.
  for (const DrawBatch& batch : list.batches) {
    bool textured = batch.texture == SdfFont::kTexture && font_;
    // Vertices of this batch, found by walking its indices; remap them into the stream.
    std::uint32_t lo = 0, hi = 0;
    BatchRange(list, batch, lo, hi);
    std::size_t count = static_cast<std::size_t>(hi - lo) + 1;
    if (count > kMaxVertices) continue;  // a single picture this large is a bug upstream
    batchVertices_.clear();
    for (std::uint32_t k = lo; k <= hi; ++k) {
      const DrawVertex& v = list.vertices[k];
      const Vector2 p = Placed(v, m);
      GpuVertex g;
      g.x = p.x;
      g.y = p.y;
      if (textured) {
        g.u = v.uv.x;
        g.v = v.uv.y;
      } else {
        g.u = solidU;
        g.v = solidV;
      }
      if (plainColor) {
        g.r = v.color.r;
        g.g = v.color.g;
        g.b = v.color.b;
        g.a = v.color.a;
      } else {
        constexpr float k255 = 1.0f / 255.0f;
        g.r = Byte(v.color.r * k255 * mul.r + add.r);
        g.g = Byte(v.color.g * k255 * mul.g + add.g);
        g.b = Byte(v.color.b * k255 * mul.b + add.b);
        g.a = Byte(v.color.a * k255 * alphaScale);
      }
      g.edge = textured ? v.edge : 0;
      g.pad0 = g.pad1 = g.pad2 = 0;
      batchVertices_.push_back(g);
    }
    // Only the triangles that reach the view, and only the vertices they use, go to the stream.
    if (vertices_.size() + count > kMaxVertices) Flush();
    remap_.assign(count, UINT32_MAX);
    auto first = static_cast<std::uint32_t>(indices_.size());
    const Vector2 viewLo = CullLo(), viewHi = CullHi();
    for (std::uint32_t i = batch.firstIndex; i + 2 < batch.firstIndex + batch.indexCount; i += 3) {
      const GpuVertex& a = batchVertices_[list.indices[i] - lo];
      const GpuVertex& b = batchVertices_[list.indices[i + 1] - lo];
      const GpuVertex& c = batchVertices_[list.indices[i + 2] - lo];
      if ((a.x < viewLo.x && b.x < viewLo.x && c.x < viewLo.x) ||
          (a.x > viewHi.x && b.x > viewHi.x && c.x > viewHi.x) ||
          (a.y < viewLo.y && b.y < viewLo.y && c.y < viewLo.y) || (a.y > viewHi.y && b.y > viewHi.y && c.y > viewHi.y))
        continue;
      for (std::uint32_t k = i; k < i + 3; ++k) {
        std::uint32_t& to = remap_[list.indices[k] - lo];
        if (to == UINT32_MAX) {
          to = static_cast<std::uint32_t>(vertices_.size());
          vertices_.push_back(batchVertices_[list.indices[k] - lo]);
        }
        indices_.push_back(static_cast<std::uint16_t>(to));
      }
    }
    const auto kept = static_cast<std::uint32_t>(indices_.size()) - first;
    if (textured) {
      AddToRun(true, false, first, kept);
      continue;
    }
    // Split into runs of opaque triangles big enough to draw without blending, and the rest.
    std::uint32_t end = first + kept, spanStart = first;
    float spanArea = 0;
    for (std::uint32_t i = first; i < end; i += 3) {
      const GpuVertex& a = vertices_[indices_[i]];
      const GpuVertex& b = vertices_[indices_[i + 1]];
      const GpuVertex& c = vertices_[indices_[i + 2]];
      if (a.a == 255 && b.a == 255 && c.a == 255) {
        spanArea += 0.5f * TwiceArea(&a.x, &b.x, &c.x);
        continue;
      }
      if (spanArea >= kOpaqueRunPixels) {
        AddToRun(false, true, spanStart, i - spanStart);
        spanStart = i;
      }
      spanArea = 0;
      // This triangle, and the small opaque ones before it, blend.
      AddToRun(false, false, spanStart, i + 3 - spanStart);
      spanStart = i + 3;
    }
    if (spanStart < end) AddToRun(false, spanArea >= kOpaqueRunPixels, spanStart, end - spanStart);
  }
}

void GlBatchRenderer::AddToRun(bool textured, bool opaque, std::uint32_t first, std::uint32_t count) {
  if (count == 0) return;
  if (runs_.empty() || runs_.back().textured != textured || runs_.back().opaque != opaque)
    runs_.push_back({textured, opaque, first, 0});
  runs_.back().count += count;
}

void GlBatchRenderer::Upload(const DrawList& list, StaticList& slot) {
  uploadVertices_.clear();
  uploadIndices_.clear();
  slot.spans.clear();
  slot.pieces.clear();
  // A list that changes may split into more stretches next time: room for the most it can have
  // (one per triangle), so that drawing it again does not allocate.
  if (slot.uploaded) {
    slot.spans.reserve(list.indices.size() / 3 + list.batches.size());
    slot.pieces.reserve(slot.spans.capacity() + list.indices.size() / 3 / kPieceTriangles);
  }
  auto addSpan = [&](bool textured, bool opaque, std::uint32_t first, std::uint32_t count, float area) {
    if (count > 0) slot.spans.push_back({first, count, area, textured, opaque});
  };
  // Laid out as the stream lays a list out: each batch's vertex range with its texture's uv.
  for (const DrawBatch& batch : list.batches) {
    bool textured = batch.texture == SdfFont::kTexture && font_;
    auto first = static_cast<std::uint32_t>(uploadIndices_.size());
    AppendBatch(list, batch, textured);
    if (textured) {
      addSpan(true, false, first, batch.indexCount, 0);
      continue;
    }
    // Stretches of opaque triangles, each with its area, and of the others between them.
    std::uint32_t end = first + batch.indexCount, spanStart = first;
    bool opaqueSpan = true;
    float area = 0;
    for (std::uint32_t i = first; i < end; i += 3) {
      const StaticVertex& a = uploadVertices_[uploadIndices_[i]];
      const StaticVertex& b = uploadVertices_[uploadIndices_[i + 1]];
      const StaticVertex& c = uploadVertices_[uploadIndices_[i + 2]];
      bool opaque = a.a == 255 && b.a == 255 && c.a == 255;
      if (opaque != opaqueSpan) {
        addSpan(false, opaqueSpan, spanStart, i - spanStart, area);
        spanStart = i;
        opaqueSpan = opaque;
        area = 0;
      }
      if (opaque) area += 0.5f * TwiceArea(&a.x, &b.x, &c.x);
    }
    addSpan(false, opaqueSpan, spanStart, end - spanStart, area);
  }
  CutPieces(slot, uploadVertices_, uploadIndices_);
  if (!slot.vbo) glGenBuffers(1, &slot.vbo);
  if (!slot.ibo) glGenBuffers(1, &slot.ibo);
  // A list uploaded a second time is one that changes (a label, a filling image).
  GLenum usage = slot.uploaded ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  const std::size_t vertexBytes = uploadVertices_.size() * sizeof(StaticVertex);
  const std::size_t indexBytes = uploadIndices_.size() * sizeof(std::uint16_t);
  glBindBuffer(GL_ARRAY_BUFFER, slot.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), uploadVertices_.data(), usage);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), uploadIndices_.data(), usage);
  slot.bytes = vertexBytes + indexBytes;
  slot.uploaded = true;
  stats_.uploadBytes += slot.bytes;
}

void GlBatchRenderer::AppendBatch(const DrawList& list, const DrawBatch& batch, bool textured) {
  const float solidU = font_ ? SdfFont::kSolidU : 0.25f, solidV = font_ ? SdfFont::kSolidV : 0.25f;
  std::uint32_t lo = 0, hi = 0;
  BatchRange(list, batch, lo, hi);
  const auto base = static_cast<std::uint32_t>(uploadVertices_.size());
  for (std::uint32_t k = lo; k <= hi; ++k) {
    const DrawVertex& v = list.vertices[k];
    StaticVertex s{};
    s.x = v.position.x;
    s.y = v.position.y;
    s.ex = v.extrude.x;
    s.ey = v.extrude.y;
    s.u = textured ? v.uv.x : solidU;
    s.v = textured ? v.uv.y : solidV;
    s.r = v.color.r;
    s.g = v.color.g;
    s.b = v.color.b;
    s.a = v.color.a;
    s.edge = textured ? v.edge : 0;
    uploadVertices_.push_back(s);
  }
  for (std::uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i)
    uploadIndices_.push_back(static_cast<std::uint16_t>(base + list.indices[i] - lo));
}

GlBatchRenderer::StaticList& GlBatchRenderer::SlotFor(GpuListHandle& handle) {
  if (handle.slot == 0) {
    if (freeSlots_.empty()) {
      slots_.emplace_back();
      // Room for every slot to be given back, so that evicting allocates nothing.
      freeSlots_.reserve(slots_.capacity());
      handle.slot = static_cast<std::uint32_t>(slots_.size());
    } else {
      handle.slot = freeSlots_.back();
      freeSlots_.pop_back();
    }
    handle.stale = true;
  }
  return slots_[handle.slot - 1];
}

void GlBatchRenderer::BindKeptAttributes(bool slots) {
  const auto stride = static_cast<GLsizei>(sizeof(StaticVertex));
  for (GLuint a = 0; a < kSlot; ++a) glEnableVertexAttribArray(a);
  glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(StaticVertex, x)));
  glVertexAttribPointer(kExtrude, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(StaticVertex, ex)));
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(StaticVertex, u)));
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(StaticVertex, r)));
  glVertexAttribPointer(kEdge, 1, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(StaticVertex, edge)));
  if (slots) {
    glEnableVertexAttribArray(kSlot);
    glVertexAttribPointer(kSlot, 1, GL_UNSIGNED_BYTE, GL_FALSE, stride, Offset(offsetof(StaticVertex, slot)));
  } else {
    glDisableVertexAttribArray(kSlot);
  }
}

void GlBatchRenderer::AddStatic(const DrawList& list, GpuListHandle& handle, const Affine2& m, Color mul, Color add) {
  if (list.indices.empty()) return;
  // Lists too large for 16-bit indices (WebGL 1 has no others without an extension) are streamed.
  if (list.vertices.size() > kMaxVertices) {
    Add(list, m, mul, add);
    return;
  }
  float alphaScale = std::clamp(mul.a + add.a, 0.0f, 1.0f);
  if (alphaScale <= 0) return;
  if (list.vertices.size() < minStaticVertices_) {
    const Sharing sharing = AddPooled(list, handle, m, mul, add);
    if (sharing == Sharing::Streamed) Add(list, m, mul, add);
    if (sharing != Sharing::Alone) return;
  }
  StaticList& slot = SlotFor(handle);
  // What was added before draws first, so the order on screen stays that of the calls.
  Flush();
  if (handle.stale) {
    LeavePool(slot);
    Upload(list, slot);
    handle.stale = false;
  }
  UploadAtlas();
  glBindBuffer(GL_ARRAY_BUFFER, slot.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.ibo);
  BindKeptAttributes(false);
  // The stretches merge as the stream's runs do: opaque ones too small on screen (or made
  // translucent by the colour) draw in the blended call around them.
  const bool mayBeOpaque = alphaScale >= kOpaqueAlphaScale;
  const float pixelsPerUnit2 = std::fabs(m.Determinant());
  bool pendingTextured = false, pendingBlended = true;
  std::uint32_t pendingFirst = 0, pendingCount = 0;
  auto drawPending = [&] {
    if (pendingCount == 0) return;
    SetBlending(pendingBlended);
    UseProgram(pendingTextured, m, mul, add, alphaScale);
    DrawIndices(pendingFirst, pendingCount);
    pendingCount = 0;
  };
  for (const Span& span : slot.spans) {
    const bool alone = span.opaque && mayBeOpaque && span.area * pixelsPerUnit2 >= kOpaqueRunPixels;
    // The span's pieces that reach the view, consecutive ones drawn in one call.
    for (std::uint32_t k = span.firstPiece; k < span.firstPiece + span.pieceCount; ++k) {
      const Piece& piece = slot.pieces[k];
      if (!Visible(piece, m)) continue;
      CountPixels(list, piece.first, piece.count, m);
      const bool joins = pendingCount > 0 && pendingTextured == span.textured && pendingBlended == !alone &&
                         pendingFirst + pendingCount == piece.first;
      if (!joins) {
        drawPending();
        pendingTextured = span.textured;
        pendingBlended = !alone;
        pendingFirst = piece.first;
      }
      pendingCount = piece.first + piece.count - pendingFirst;
    }
    if (alone) drawPending();
  }
  drawPending();
}

GlBatchRenderer::Sharing GlBatchRenderer::AddPooled(const DrawList& list, GpuListHandle& handle, const Affine2& m,
                                                    Color mul, Color add) {
  StaticList& slot = SlotFor(handle);
  const float pixelsPerUnit2 = std::fabs(m.Determinant());
  if (handle.stale) {
    // A list that changes after its first upload is streamed from then on: sent when it changes,
    // without leaving its old shapes in a pool.
    if (slot.sharing != Sharing::Undecided) {
      LeavePool(slot);
      slot.sharing = Sharing::Streamed;
    } else if (PlaceInPool(list, slot, pixelsPerUnit2)) {
      slot.sharing = Sharing::Pooled;
    } else {
      slot.sharing = Sharing::Alone;
      return slot.sharing;  // uploaded into buffers of its own, still stale
    }
    handle.stale = false;
  }
  if (slot.sharing != Sharing::Pooled) return slot.sharing;
  const std::uint32_t bit = 1u << slot.poolSlot;
  bool placed = false;
  // Its pieces that reach the view join the run when they follow on in the same pool.
  for (const Piece& piece : slot.pieces) {
    if (!Visible(piece, m)) continue;
    CountPixels(list, piece.first, piece.count, m);
    if (!placed) {
      FlushStream();  // what was streamed before draws first
      // The slot takes this draw's values: a run that holds the list at other ones draws first.
      if (pooledRun_.slots & bit) DrawPooled();
      const float alphaScale = std::clamp(mul.a + add.a, 0.0f, 1.0f);
      const std::array<float, 16> values = {m.a,   m.c,   m.tx,  0,          m.b,   m.d,   m.ty,  0,
                                            mul.r, mul.g, mul.b, alphaScale, add.r, add.g, add.b, 0};
      std::copy(values.begin(), values.end(), slotValues_.begin() + static_cast<std::ptrdiff_t>(16 * slot.poolSlot));
      placed = true;
    }
    const std::uint32_t first = slot.poolFirst + piece.first;
    if (pooledRun_.count == 0 || pooledRun_.pool != slot.pool || pooledRun_.first + pooledRun_.count != first) {
      DrawPooled();
      pooledRun_ = {slot.pool, first, 0, 0};
    }
    pooledRun_.count = first + piece.count - pooledRun_.first;
    pooledRun_.slots |= bit;
  }
  return Sharing::Pooled;
}

bool GlBatchRenderer::PlaceInPool(const DrawList& list, StaticList& slot, float pixelsPerUnit2) {
  // The pools' programs are built for the first list that could use them (renderers that never pool
  // do not compile them at start).
  if (!poolProgramsTried_) {
    poolProgramsTried_ = true;
    std::string error;
    poolPrograms_ =
        pooledSolid_.Build(VertexShader(true, kPoolLists), kFragmentSolid, error) &&
        pooledGlyphs_.Build(VertexShader(true, kPoolLists), GlyphFragmentShader(derivatives_).c_str(), error);
    if (!poolPrograms_) Log::Error("Shaders of pooled lists failed, each kept list drawn on its own: " + error);
  }
  if (!poolPrograms_) return false;
  const bool textured = !list.batches.empty() && list.batches.front().texture == SdfFont::kTexture && font_;
  for (const DrawBatch& batch : list.batches)
    if ((batch.texture == SdfFont::kTexture && font_) != textured) return false;
  uploadVertices_.clear();
  uploadIndices_.clear();
  for (const DrawBatch& batch : list.batches) AppendBatch(list, batch, textured);
  const auto vertexCount = static_cast<std::uint32_t>(uploadVertices_.size());
  const auto indexCount = static_cast<std::uint32_t>(uploadIndices_.size());
  if (vertexCount > kPoolVertices || indexCount > kPoolIndices) return false;
  float opaqueArea = 0;
  for (std::uint32_t i = 0; i + 2 < indexCount; i += 3) {
    const StaticVertex& a = uploadVertices_[uploadIndices_[i]];
    const StaticVertex& b = uploadVertices_[uploadIndices_[i + 1]];
    const StaticVertex& c = uploadVertices_[uploadIndices_[i + 2]];
    if (a.a == 255 && b.a == 255 && c.a == 255) opaqueArea += 0.5f * TwiceArea(&a.x, &b.x, &c.x);
  }
  // Pools draw with blending on: a list that covers many pixels opaquely draws on its own without.
  if (!textured && opaqueArea * pixelsPerUnit2 >= kOpaqueRunPixels) return false;
  // The last pool of its kind with room, else an empty one, else a new one.
  int chosen = -1;
  for (int i = static_cast<int>(pools_.size()); i-- > 0 && chosen < 0;) {
    const Pool& pool = pools_[static_cast<std::size_t>(i)];
    if (pool.live > 0 && pool.textured == textured && pool.slots < kPoolLists &&
        pool.vertices + vertexCount <= kPoolVertices && pool.indices + indexCount <= kPoolIndices)
      chosen = i;
  }
  for (std::size_t i = 0; i < pools_.size() && chosen < 0; ++i)
    if (pools_[i].live == 0) chosen = static_cast<int>(i);
  if (chosen < 0) {
    Pool pool;
    glGenBuffers(1, &pool.vbo);
    glGenBuffers(1, &pool.ibo);
    glBindBuffer(GL_ARRAY_BUFFER, pool.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kPoolVertices * sizeof(StaticVertex)), nullptr,
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pool.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(kPoolIndices * sizeof(std::uint16_t)), nullptr,
                 GL_DYNAMIC_DRAW);
    pools_.push_back(pool);
    chosen = static_cast<int>(pools_.size()) - 1;
  }
  Pool& pool = pools_[static_cast<std::size_t>(chosen)];
  if (pool.live == 0) pool = {pool.vbo, pool.ibo, textured, 0, 0, 0, 0};
  // Culled piece by piece, as a list in buffers of its own is.
  slot.spans.assign(1, {0, indexCount, 0, textured, false});
  slot.pieces.clear();
  CutPieces(slot, uploadVertices_, uploadIndices_);
  slot.poolFirst = pool.indices;
  for (StaticVertex& v : uploadVertices_) v.slot = static_cast<std::uint8_t>(pool.slots);
  for (std::uint16_t& i : uploadIndices_) i = static_cast<std::uint16_t>(i + pool.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, pool.vbo);
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(pool.vertices * sizeof(StaticVertex)),
                  static_cast<GLsizeiptr>(vertexCount * sizeof(StaticVertex)), uploadVertices_.data());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pool.ibo);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(pool.indices * sizeof(std::uint16_t)),
                  static_cast<GLsizeiptr>(indexCount * sizeof(std::uint16_t)), uploadIndices_.data());
  stats_.uploadBytes += vertexCount * sizeof(StaticVertex) + indexCount * sizeof(std::uint16_t);
  slot.pool = chosen;
  slot.poolSlot = pool.slots;
  pool.vertices += vertexCount;
  pool.indices += indexCount;
  ++pool.slots;
  ++pool.live;
  return true;
}

void GlBatchRenderer::LeavePool(StaticList& slot) {
  if (slot.pool < 0) return;
  // Its stretch stays unused until the pool empties; then the pool starts from the beginning.
  --pools_[static_cast<std::size_t>(slot.pool)].live;
  slot.pool = -1;
}

void GlBatchRenderer::DrawPooled() {
  if (pooledRun_.count == 0) return;
  const Pool& pool = pools_[static_cast<std::size_t>(pooledRun_.pool)];
  UploadAtlas();
  glBindBuffer(GL_ARRAY_BUFFER, pool.vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, pool.ibo);
  BindKeptAttributes(true);
  SetBlending(true);
  Program& program = pool.textured ? pooledGlyphs_ : pooledSolid_;
  program.shader.Use();
  glUniform2f(program.scale, 2.0f / static_cast<float>(width_), 2.0f / static_cast<float>(height_));
  glUniform4fv(program.slots, static_cast<GLsizei>(4 * kPoolLists), slotValues_.data());
  DrawIndices(pooledRun_.first, pooledRun_.count);
  pooledRun_ = {};
}

void GlBatchRenderer::CutPieces(StaticList& slot, const std::vector<StaticVertex>& vertices,
                                const std::vector<std::uint16_t>& indices) {
  for (Span& span : slot.spans) {
    span.firstPiece = static_cast<std::uint32_t>(slot.pieces.size());
    for (std::uint32_t first = span.first; first < span.first + span.count; first += 3 * kPieceTriangles) {
      const std::uint32_t count = std::min(3 * kPieceTriangles, span.first + span.count - first);
      Piece piece{first, count, {vertices[indices[first]].x, vertices[indices[first]].y}, {}};
      piece.hi = piece.lo;
      for (std::uint32_t i = first; i < first + count; ++i) {
        const StaticVertex& v = vertices[indices[i]];
        piece.lo = {std::min(piece.lo.x, v.x), std::min(piece.lo.y, v.y)};
        piece.hi = {std::max(piece.hi.x, v.x), std::max(piece.hi.y, v.y)};
      }
      slot.pieces.push_back(piece);
    }
    span.pieceCount = static_cast<std::uint32_t>(slot.pieces.size()) - span.firstPiece;
  }
}

bool GlBatchRenderer::Visible(const Piece& piece, const Affine2& m) const {
  const Vector2 corners[4] = {m.Apply(piece.lo), m.Apply({piece.hi.x, piece.lo.y}), m.Apply(piece.hi),
                              m.Apply({piece.lo.x, piece.hi.y})};
  Vector2 lo = corners[0], hi = corners[0];
  for (const Vector2& p : corners) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  const Vector2 viewLo = CullLo(), viewHi = CullHi();
  return hi.x >= viewLo.x && lo.x <= viewHi.x && hi.y >= viewLo.y && lo.y <= viewHi.y;
}

void GlBatchRenderer::CountPixels(const DrawList& list, std::uint32_t first, std::uint32_t count, const Affine2& m) {
  if (!countPixels_) return;
  const auto w = static_cast<float>(width_);
  const float y0 = std::max(0.0f, countRows_[0]), y1 = std::min(static_cast<float>(height_), countRows_[1]);
  auto at = [&](std::uint32_t i) { return Placed(list.vertices[list.indices[i]], m); };
  for (std::uint32_t i = first; i + 2 < first + count; i += 3)
    stats_.pixels += ClippedArea(at(i), at(i + 1), at(i + 2), w, y0, y1);
}

void GlBatchRenderer::Release(GpuListHandle& handle) {
  if (handle.slot != 0 && handle.slot <= slots_.size()) {
    StaticList& slot = slots_[handle.slot - 1];
    if (slot.vbo) glDeleteBuffers(1, &slot.vbo);
    if (slot.ibo) glDeleteBuffers(1, &slot.ibo);
    slot.vbo = slot.ibo = 0;
    slot.uploaded = false;
    slot.bytes = 0;
    slot.spans.clear();  // its capacity serves the slot's next list
    LeavePool(slot);
    slot.sharing = Sharing::Undecided;
    freeSlots_.push_back(handle.slot);
  }
  handle = {};
}

std::size_t GlBatchRenderer::staticBytes() const {
  std::size_t total = 0;
  for (const StaticList& slot : slots_) total += slot.bytes;
  return total + pools_.size() * (kPoolVertices * sizeof(StaticVertex) + kPoolIndices * sizeof(std::uint16_t));
}

void GlBatchRenderer::SetBlending(bool on) {
  if (blending_ == on) return;
  blending_ = on;
  if (on)
    glEnable(GL_BLEND);
  else
    glDisable(GL_BLEND);
}

void GlBatchRenderer::UseProgram(bool textured, const Affine2& m, Color mul, Color add, float alpha) {
  Program& program = textured ? glyphs_ : solid_;
  program.shader.Use();
  const std::array<float, 16> values = {2.0f / static_cast<float>(width_),
                                        2.0f / static_cast<float>(height_),
                                        m.a,
                                        m.c,
                                        m.tx,
                                        m.b,
                                        m.d,
                                        m.ty,
                                        mul.r,
                                        mul.g,
                                        mul.b,
                                        alpha,
                                        add.r,
                                        add.g,
                                        add.b,
                                        0};
  // Uniforms belong to the program: set only what changed since its last draw.
  auto changed = [&](std::size_t from, std::size_t count) {
    auto begin = values.begin() + static_cast<std::ptrdiff_t>(from);
    return !program.set || !std::equal(begin, begin + static_cast<std::ptrdiff_t>(count),
                                       program.values.begin() + static_cast<std::ptrdiff_t>(from));
  };
  if (!changed(0, values.size())) return;
  if (changed(0, 2)) glUniform2f(program.scale, values[0], values[1]);
  if (changed(2, 6)) {
    glUniform3f(program.row0, values[2], values[3], values[4]);
    glUniform3f(program.row1, values[5], values[6], values[7]);
  }
  if (changed(8, 4)) glUniform4f(program.multiply, values[8], values[9], values[10], values[11]);
  if (changed(12, 4)) glUniform4f(program.add, values[12], values[13], values[14], values[15]);
  program.values = values;
  program.set = true;
}

void GlBatchRenderer::DrawIndices(std::uint32_t first, std::uint32_t count) {
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_SHORT,
                 Offset(static_cast<std::size_t>(first) * sizeof(std::uint16_t)));
  ++stats_.drawCalls;
  stats_.triangles += count / 3;
}

void GlBatchRenderer::Flush() {
  DrawPooled();
  FlushStream();
}

void GlBatchRenderer::FlushStream() {
  if (indices_.empty()) {
    vertices_.clear();
    runs_.clear();
    return;
  }
  UploadAtlas();
  stats_.uploadBytes += vertices_.size() * sizeof(GpuVertex) + indices_.size() * sizeof(std::uint16_t);
  if (countPixels_) {
    const auto w = static_cast<float>(width_);
    const float y0 = std::max(0.0f, countRows_[0]), y1 = std::min(static_cast<float>(height_), countRows_[1]);
    auto at = [&](std::uint32_t i) { return Vector2{vertices_[indices_[i]].x, vertices_[indices_[i]].y}; };
    for (std::uint32_t i = 0; i + 2 < indices_.size(); i += 3)
      stats_.pixels += ClippedArea(at(i), at(i + 1), at(i + 2), w, y0, y1);
  }
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(GpuVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint16_t)),
               indices_.data(), GL_STREAM_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
  for (GLuint a = 0; a < kExtrude; ++a) glEnableVertexAttribArray(a);
  glDisableVertexAttribArray(kExtrude);
  glDisableVertexAttribArray(kSlot);
  glVertexAttrib2f(kExtrude, 0, 0);
  glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(GpuVertex, x)));
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(GpuVertex, u)));
  glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(GpuVertex, r)));
  glVertexAttribPointer(kEdge, 1, GL_UNSIGNED_BYTE, GL_TRUE, stride, Offset(offsetof(GpuVertex, edge)));
  // One draw call per run of plain or glyph triangles, in the order they were added.
  for (const Run& run : runs_) {
    SetBlending(!run.opaque);
    UseProgram(run.textured, Affine2::Identity(), Color::White(), Color::Clear(), 1);
    DrawIndices(run.first, run.count);
  }
  vertices_.clear();
  indices_.clear();
  runs_.clear();
}

void GlBatchRenderer::End() {
  Flush();
  SetBlending(true);
  glBindTexture(GL_TEXTURE_2D, 0);
  for (GLuint a = 0; a < kAttributes; ++a) glDisableVertexAttribArray(a);
}

}  // namespace snail
