// Draws draw lists with OpenGL ES 2.0 in as few calls as possible.
#include "platform/backend/gles2/GlBatchRenderer.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/backend/gles2/SdfFont.h"

namespace snail {

namespace {
const char* kVertex = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute float a_edge;
uniform vec2 u_scale;
varying vec2 v_uv;
varying vec4 v_color;
varying float v_edge;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  v_edge = a_edge;
  gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0);
}
)";

// Plain triangles: the vertex colour alone. Kept this simple on purpose: a software renderer
// (llvmpipe) fills such triangles on its fast path, many times quicker than a textured shader.
const char* kFragmentSolid = R"(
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
}  // namespace

GlBatchRenderer::~GlBatchRenderer() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (atlas_) glDeleteTextures(1, &atlas_);
}

bool GlBatchRenderer::Init(SdfFont* font, std::string& error) {
  font_ = font;
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  bool derivatives = extensions && std::strstr(extensions, "GL_OES_standard_derivatives");
  if (!solid_.Build(kVertex, kFragmentSolid, {"a_position", "a_uv", "a_color", "a_edge"}, error)) return false;
  if (!glyphs_.Build(kVertex, GlyphFragmentShader(derivatives).c_str(), {"a_position", "a_uv", "a_color", "a_edge"},
                     error))
    return false;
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
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, SdfFont::kAtlasSize, SdfFont::kAtlasSize, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 font_->atlas().data());
    font_->ClearDirty();
  } else {
    const std::uint8_t solid[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, 2, 2, 0, GL_ALPHA, GL_UNSIGNED_BYTE, solid);
  }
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
  vertices_.clear();
  indices_.clear();
  runs_.clear();
}

void GlBatchRenderer::Add(const DrawList& list, const Affine2& m, Color mul, Color add) {
  if (list.indices.empty()) return;
  float alphaScale = std::clamp(mul.a + add.a, 0.0f, 1.0f);
  if (alphaScale <= 0) return;
  bool plainColor = mul == Color::White() && add == Color::Clear();
  float solidU = font_ ? SdfFont::kSolidU : 0.25f, solidV = font_ ? SdfFont::kSolidV : 0.25f;
  // The list's vertices are copied once per batch range they appear in; lists are mostly one batch.
  for (const DrawBatch& batch : list.batches) {
    bool textured = batch.texture == SdfFont::kTexture && font_;
    // Vertices of this batch, found by walking its indices; remap them into the stream.
    std::uint32_t lo = UINT32_MAX, hi = 0;
    for (std::uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) {
      lo = std::min(lo, list.indices[i]);
      hi = std::max(hi, list.indices[i]);
    }
    std::size_t count = static_cast<std::size_t>(hi - lo) + 1;
    if (count > kMaxVertices) continue;  // a single picture this large is a bug upstream
    if (vertices_.size() + count > kMaxVertices) Flush();
    auto base = static_cast<std::uint32_t>(vertices_.size());
    for (std::uint32_t k = lo; k <= hi; ++k) {
      const DrawVertex& v = list.vertices[k];
      Vector2 p = m.Apply(v.position);
      if (v.extrude.x != 0 || v.extrude.y != 0) {
        // Move the soft border one target pixel outward, whatever the list's scale.
        Vector2 d = m.ApplyVector(v.extrude);
        float len = d.magnitude();
        if (len > 0) p += d * (v.extrude.magnitude() / len);
      }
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
      vertices_.push_back(g);
    }
    if (runs_.empty() || runs_.back().textured != textured)
      runs_.push_back({textured, static_cast<std::uint32_t>(indices_.size()), 0});
    for (std::uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i)
      indices_.push_back(static_cast<std::uint16_t>(base + list.indices[i] - lo));
    runs_.back().count += batch.indexCount;
  }
}

void GlBatchRenderer::Flush() {
  if (indices_.empty()) {
    vertices_.clear();
    runs_.clear();
    return;
  }
  UploadAtlas();
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(GpuVertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint16_t)),
               indices_.data(), GL_STREAM_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
  for (GLuint a = 0; a < 4; ++a) glEnableVertexAttribArray(a);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GpuVertex, x)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GpuVertex, u)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(offsetof(GpuVertex, r)));
  glVertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(GpuVertex, edge)));
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  float sx = 2.0f / static_cast<float>(width_), sy = 2.0f / static_cast<float>(height_);
  // One draw call per run of plain or glyph triangles, in the order they were added.
  for (const Run& run : runs_) {
    GlShader& shader = run.textured ? glyphs_ : solid_;
    shader.Use();
    glUniform2f(shader.Uniform("u_scale"), sx, sy);
    if (run.textured) {
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, atlas_);
      glUniform1i(shader.Uniform("u_atlas"), 0);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.count), GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(run.first) * sizeof(std::uint16_t)));
    ++drawCalls_;
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  for (GLuint a = 0; a < 4; ++a) glDisableVertexAttribArray(a);
  vertices_.clear();
  indices_.clear();
  runs_.clear();
}

}  // namespace snail
