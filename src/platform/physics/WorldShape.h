// A collider's area in world coordinates, for point tests, overlap tests and bounds.
#pragma once

#include <optional>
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
  // The same area moved by `by`.
  WorldShape Shifted(Vector2 by) const;
};

// The box covers both, `a` and `b`.
Bounds2D Union(const Bounds2D& a, const Bounds2D& b);
bool BoundsOverlap(const Bounds2D& a, const Bounds2D& b);

// The two areas share at least one point (touching counts).
bool Overlaps(const WorldShape& a, const WorldShape& b);

// Swept test for one physics step: `a` and `b` stand where they are at the step's end, having moved
// in a straight line by `aMotion` and `bMotion` (world units) during it. Returns the fraction of
// the step, 0 … 1, at which they first touch, or nothing when their paths never meet. A fast body
// that passed right through an area within the step is found this way, with the moment it met it.
std::optional<float> FirstContact(const WorldShape& a, Vector2 aMotion, const WorldShape& b, Vector2 bMotion);

}  // namespace snail
