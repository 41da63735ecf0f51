// Triangles in a shape's own coordinates, before colour and transform: the toolkit's middle step.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/core/Vector.h"

namespace snail {

struct TessVertex {
  Vector2 position;
  Vector2 extrude;      // fringe direction (see DrawVertex); zero inside
  bool fringe = false;  // the outer, transparent edge of the anti-aliasing fringe
};

class Tessellation {
 public:
  // `pixel`: the size of one screen pixel in these units, to judge what is too small to keep.
  explicit Tessellation(float pixel = 1) : pixel_(pixel) {}

  std::vector<TessVertex> vertices;
  std::vector<std::uint32_t> indices;

  float pixel() const { return pixel_; }
  std::uint32_t Add(Vector2 position, Vector2 extrude = {}, bool fringe = false);
  // Adds a triangle unless it has no area even once its fringe vertices are moved out by a pixel.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
  // A fringe strip outside the given polygon (vertex indices in order, either winding): every edge
  // gets a one-pixel soft border pointing away from the inside.
  void AddPolygonFringe(std::span<const std::uint32_t> contour);
  // A fringe strip along a boundary whose outward directions are given per vertex.
  void AddFringeStrip(std::span<const std::uint32_t> boundary, std::span<const Vector2> extrudes, bool closed);

  // A fringe along every edge that only one triangle has (the outline of a built mesh), pointing
  // away from that triangle.
  void AddBoundaryFringe();

  // Cuts every triangle that `field` (affine, e.g. a linear gradient's parameter) crosses at `value`,
  // so colours interpolated per vertex are exact on both sides.
  void SliceAt(const std::function<float(Vector2)>& field, float value);
  // Splits triangle edges at their midpoints while `split(a, b)` asks for it and they are longer
  // than `minEdge` (for colour fields that are not linear: split where interpolation would show).
  void Subdivide(const std::function<bool(Vector2, Vector2)>& split, float minEdge);

 private:
  float pixel_;
};

}  // namespace snail
