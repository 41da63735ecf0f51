// Splits a simple polygon (convex or concave, either winding) into triangles by ear clipping.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Vector.h"

namespace snail {

// Appends index triples (into `points`) to `out`. Returns false when the polygon is not simple
// (crossing edges): the triangles then cover it as well as can be done without failing.
bool Triangulate(std::span<const Vector2> points, std::vector<std::uint32_t>& out);

// True when every turn of the polygon goes the same way (collinear points allowed).
bool IsConvex(std::span<const Vector2> points);

}  // namespace snail
