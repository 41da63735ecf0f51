// The output of the drawing toolkit: coloured, optionally textured triangles ready for a renderer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector.h"
#include "platform/render/draw/Affine2.h"
#include "platform/render/draw/TextStyle.h"

namespace snail {

// A colour as four bytes, the form vertices carry to the GPU.
struct Rgba8 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Rgba8&) const = default;
};
Rgba8 ToRgba8(const Color& color);
Color FromRgba8(Rgba8 color);

struct DrawVertex {
  Vector2 position;  // canvas units
  // Anti-aliasing fringe: the renderer moves the vertex this many screen pixels outward (zero for
  // every vertex but the outer edge of a shape's one-pixel soft border, which carries alpha 0).
  Vector2 extrude;
  Vector2 uv;  // in the batch's texture; unused when the batch has none
  Rgba8 color;
  // Textured batches hold a distance field (glyphs): the pixel is inside where the sampled value is
  // above `edge` / 255. Solid triangles use 0.
  std::uint8_t edge = 0;
};

// A run of triangles that share one texture (kNoTexture: plain colour).
struct DrawBatch {
  static constexpr int kNoTexture = 0;
  int texture = kNoTexture;
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
};

// Text placed while no glyph source was attached (headless runs); a renderer may lay it out later.
struct TextRun {
  std::string text;
  Affine2 transform;  // canvas units → list units, taken at the call
  Vector2 position;
  TextStyle style;
};

class DrawList {
 public:
  std::vector<DrawVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  std::vector<DrawBatch> batches;
  std::vector<TextRun> textRuns;

  void Clear();
  bool empty() const { return indices.empty() && textRuns.empty(); }
  std::uint32_t AddVertex(const DrawVertex& v);
  // Appends a triangle to the batch of `texture`, starting a new batch when the texture changes.
  void AddTriangle(std::uint32_t i0, std::uint32_t i1, std::uint32_t i2, int texture = DrawBatch::kNoTexture);
  // Appends another list (its indices shifted), as one more layer on top.
  void Append(const DrawList& other);

  std::size_t triangleCount() const { return indices.size() / 3; }
  // The summed area of every triangle, in canvas units², with fringe vertices moved `extrusion`
  // units outward (0: fringes count nothing). Overlapping triangles count twice.
  double Area(float extrusion = 0) const;
  // The bounding box of the vertex positions (fringes not extruded); empty lists give zeros.
  void Bounds(Vector2& min, Vector2& max) const;
};

}  // namespace snail
