// The output of the drawing toolkit: coloured, optionally textured triangles ready for a renderer.
#include "platform/render/draw/DrawList.h"

#include <algorithm>
#include <cmath>

namespace snail {

namespace {
// Clamps before converting, since a float outside the byte range has no defined conversion to a
// byte. Rounds to nearest: 0.5 gives 127.5, which becomes 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Rgba8 ToRgba8(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }
Color FromRgba8(Rgba8 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

void DrawList::Clear() {
  vertices.clear();
  indices.clear();
  batches.clear();
  textRuns.clear();
}

std::uint32_t DrawList::AddVertex(const DrawVertex& v) {
  vertices.push_back(v);
  return static_cast<std::uint32_t>(vertices.size() - 1);
}

void DrawList::AddTriangle(std::uint32_t i0, std::uint32_t i1, std::uint32_t i2, int texture) {
  // Only the last batch is compared, so textures A, B, A give three batches and the drawing order
  // is kept. `firstIndex` must be read before the new indices go in.
  if (batches.empty() || batches.back().texture != texture)
    batches.push_back({texture, static_cast<std::uint32_t>(indices.size()), 0});
  indices.insert(indices.end(), {i0, i1, i2});
  batches.back().indexCount += 3;
}

void DrawList::Append(const DrawList& other) {
  // Taken before the vertices are copied: with 10 vertices already here, the other list's index 0
  // becomes 10.
  auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  // Going through AddTriangle, rather than copying batches, lets the first appended batch merge
  // with the last one here when their textures match.
  for (const DrawBatch& batch : other.batches)
    for (std::uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 3)
      AddTriangle(base + other.indices[i], base + other.indices[i + 1], base + other.indices[i + 2], batch.texture);
  textRuns.insert(textRuns.end(), other.textRuns.begin(), other.textRuns.end());
}

double DrawList::Area(float extrusion) const {
  double total = 0;
  auto at = [&](std::uint32_t i) {
    const DrawVertex& v = vertices[i];
    return v.position + v.extrude * extrusion;
  };
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vector2 a = at(indices[i]), b = at(indices[i + 1]), c = at(indices[i + 2]);
    // Half the absolute cross product, so triangles of opposite winding add up instead of
    // cancelling. (0,0), (2,0), (0,2) gives 4 / 2 = 2.
    total += std::fabs(static_cast<double>(b.x - a.x) * (c.y - a.y) - static_cast<double>(b.y - a.y) * (c.x - a.x)) / 2;
  }
  return total;
}

void DrawList::Bounds(Vector2& min, Vector2& max) const {
  if (vertices.empty()) {
    min = max = {};
    return;
  }
  // Starting from a real vertex keeps the origin out of the box when the shape lies away from it.
  min = max = vertices.front().position;
  for (const DrawVertex& v : vertices) {
    min = {std::min(min.x, v.position.x), std::min(min.y, v.position.y)};
    max = {std::max(max.x, v.position.x), std::max(max.y, v.position.y)};
  }
}

}  // namespace snail
