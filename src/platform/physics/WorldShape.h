// A collider's area in world coordinates, for point tests, overlap tests and bounds.
#pragma once

#include <vector>

#include "platform/core/Vector.h"

namespace snail {

// An axis-aligned box in world units.
struct Bounds2D {
  Vector2 min, max;
};

// A circle, or a closed outline of straight edges (either winding; concave outlines allowed, the
// inside is decided by the even-odd rule).
struct WorldShape {
  enum class Kind { Circle, Polygon };

  Kind kind = Kind::Circle;
  Vector2 center;               // circle only
  float radius = 0;             // circle only, world units
  std::vector<Vector2> points;  // polygon only; fewer than three points enclose nothing

  static WorldShape Circle(Vector2 center, float radius);
  static WorldShape Polygon(std::vector<Vector2> points);

  // The point lies inside or on the edge.
  bool Contains(Vector2 point) const;
  Bounds2D bounds() const;
};

// The two areas share at least one point (touching counts).
bool Overlaps(const WorldShape& a, const WorldShape& b);

}  // namespace snail
