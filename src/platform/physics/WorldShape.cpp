// Point and overlap tests for circles and (possibly concave) polygons in world coordinates.
#include "platform/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace snail {

namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

float DistanceSquaredToSegment(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float lengthSquared = Vector2::Dot(ab, ab);
  float t = lengthSquared > 0 ? std::clamp(Vector2::Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  Vector2 d = p - (a + ab * t);
  return Vector2::Dot(d, d);
}

// Tolerance for "on the edge", relative to the size of the numbers involved, so that a point placed
// exactly on an edge counts as inside at any scale.
float EdgeTolerance(Vector2 a, Vector2 b) {
  float scale = std::max({1.0f, std::abs(a.x), std::abs(a.y), std::abs(b.x), std::abs(b.y)});
  return scale * 1e-6f;
}

bool OnSegment(Vector2 p, Vector2 a, Vector2 b) {
  float tolerance = EdgeTolerance(a, b);
  return DistanceSquaredToSegment(p, a, b) <= tolerance * tolerance;
}

// Includes touching and collinear overlap.
bool SegmentsIntersect(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
  return OnSegment(c, a, b) || OnSegment(d, a, b) || OnSegment(a, c, d) || OnSegment(b, c, d);
}

bool PolygonContains(const std::vector<Vector2>& poly, Vector2 p) {
  if (poly.size() < 3) return false;
  bool inside = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    Vector2 a = poly[i], b = poly[j];
    if (OnSegment(p, a, b)) return true;
    // Even-odd rule: count the edges that cross the horizontal ray to the right of p.
    if ((a.y > p.y) != (b.y > p.y)) {
      float xCross = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (p.x < xCross) inside = !inside;
    }
  }
  return inside;
}

bool CirclePolygon(Vector2 center, float radius, const std::vector<Vector2>& poly) {
  if (poly.size() < 3) return false;
  if (PolygonContains(poly, center)) return true;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    if (DistanceSquaredToSegment(center, poly[j], poly[i]) <= radius * radius) return true;
  return false;
}

bool PolygonPolygon(const std::vector<Vector2>& p, const std::vector<Vector2>& q) {
  if (p.size() < 3 || q.size() < 3) return false;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    for (std::size_t k = 0, l = q.size() - 1; k < q.size(); l = k++)
      if (SegmentsIntersect(p[j], p[i], q[l], q[k])) return true;
  // No edges cross: either one lies wholly inside the other, or they are apart.
  return PolygonContains(q, p[0]) || PolygonContains(p, q[0]);
}

// --- first contact of a moving shape: the moving side is `a`, moving by `d` from where it stands,
// against `b` at rest. Each returns the earliest t in [0, 1], or nothing.

std::optional<float> Earliest(std::optional<float> x, std::optional<float> y) {
  if (!x) return y;
  if (!y) return x;
  return std::min(*x, *y);
}

bool InStep(float t) { return t >= 0 && t <= 1; }

// A point p + t·d reaches the circle (centre q, radius r).
std::optional<float> PointIntoCircle(Vector2 p, Vector2 d, Vector2 q, float r) {
  const Vector2 m = p - q;
  const float a = Vector2::Dot(d, d), b = 2 * Vector2::Dot(m, d), c = Vector2::Dot(m, m) - r * r;
  if (c <= 0) return 0.0f;
  if (a <= 0) return std::nullopt;
  const float disc = b * b - 4 * a * c;
  if (disc < 0) return std::nullopt;
  const float t = (-b - std::sqrt(disc)) / (2 * a);
  return InStep(t) ? std::optional<float>(t) : std::nullopt;
}

// A point p + t·d crosses the segment from e0 to e1.
std::optional<float> PointThroughSegment(Vector2 p, Vector2 d, Vector2 e0, Vector2 e1) {
  const Vector2 e = e1 - e0;
  const float denominator = Cross(d, e);
  if (denominator == 0) return std::nullopt;  // parallel: the segment's ends are met by the other side's test
  const Vector2 w = e0 - p;
  const float t = Cross(w, e) / denominator, u = Cross(w, d) / denominator;
  return InStep(t) && u >= 0 && u <= 1 ? std::optional<float>(t) : std::nullopt;
}

// A circle (centre c, radius r) moving by d meets the segment from e0 to e1: at one of its ends,
// or along its length at distance r.
std::optional<float> CircleIntoSegment(Vector2 c, float r, Vector2 d, Vector2 e0, Vector2 e1) {
  std::optional<float> t = Earliest(PointIntoCircle(c, d, e0, r), PointIntoCircle(c, d, e1, r));
  const Vector2 e = e1 - e0;
  const float length = std::sqrt(Vector2::Dot(e, e));
  if (length <= 0) return t;
  const Vector2 n{-e.y / length, e.x / length};
  for (float side : {-1.0f, 1.0f}) {
    const Vector2 shift = n * (side * r);
    t = Earliest(t, PointThroughSegment(c, d, e0 + shift, e1 + shift));
  }
  return t;
}

std::optional<float> CircleIntoPolygon(Vector2 c, float r, Vector2 d, const std::vector<Vector2>& poly) {
  std::optional<float> t;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    t = Earliest(t, CircleIntoSegment(c, r, d, poly[j], poly[i]));
  return t;
}

// Two outlines first touch where a corner of one meets an edge of the other.
std::optional<float> PolygonIntoPolygon(const std::vector<Vector2>& p, Vector2 d, const std::vector<Vector2>& q) {
  std::optional<float> t;
  for (std::size_t i = 0, j = q.size() - 1; i < q.size(); j = i++)
    for (Vector2 corner : p) t = Earliest(t, PointThroughSegment(corner, d, q[j], q[i]));
  const Vector2 back = d * -1.0f;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
    for (Vector2 corner : q) t = Earliest(t, PointThroughSegment(corner, back, p[j], p[i]));
  return t;
}

}  // namespace

Bounds2D Union(const Bounds2D& a, const Bounds2D& b) {
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
          {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

bool BoundsOverlap(const Bounds2D& a, const Bounds2D& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

WorldShape WorldShape::Circle(Vector2 center, float radius) {
  WorldShape s;
  s.kind = Kind::Circle;
  s.center = center;
  s.radius = radius;
  return s;
}

WorldShape WorldShape::Polygon(std::vector<Vector2> points) {
  WorldShape s;
  s.kind = Kind::Polygon;
  s.points = std::move(points);
  return s;
}

bool WorldShape::Contains(Vector2 point) const {
  if (kind == Kind::Circle) {
    Vector2 d = point - center;
    return Vector2::Dot(d, d) <= radius * radius;
  }
  return PolygonContains(points, point);
}

Bounds2D WorldShape::bounds() const {
  if (kind == Kind::Circle) return {center - Vector2{radius, radius}, center + Vector2{radius, radius}};
  if (points.empty()) return {};
  Bounds2D b{points[0], points[0]};
  for (Vector2 p : points) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

WorldShape WorldShape::Shifted(Vector2 by) const {
  WorldShape s = *this;
  s.center = s.center + by;
  for (Vector2& p : s.points) p = p + by;
  return s;
}

bool Overlaps(const WorldShape& a, const WorldShape& b) {
  using Kind = WorldShape::Kind;
  if (!BoundsOverlap(a.bounds(), b.bounds())) return false;
  if (a.kind == Kind::Circle && b.kind == Kind::Circle) {
    Vector2 d = a.center - b.center;
    float r = a.radius + b.radius;
    return Vector2::Dot(d, d) <= r * r;
  }
  if (a.kind == Kind::Circle) return CirclePolygon(a.center, a.radius, b.points);
  if (b.kind == Kind::Circle) return CirclePolygon(b.center, b.radius, a.points);
  return PolygonPolygon(a.points, b.points);
}

std::optional<float> FirstContact(const WorldShape& a, Vector2 aMotion, const WorldShape& b, Vector2 bMotion) {
  using Kind = WorldShape::Kind;
  // Seen from b: b stands still where it ends, a starts back by the difference and moves by it.
  const Vector2 d = aMotion - bMotion;
  if (d.x == 0 && d.y == 0) return Overlaps(a, b) ? std::optional<float>(0.0f) : std::nullopt;
  const Bounds2D end = a.bounds();
  if (!BoundsOverlap(Union(end, {end.min - d, end.max - d}), b.bounds())) return std::nullopt;
  const WorldShape start = a.Shifted(d * -1.0f);
  if (Overlaps(start, b)) return 0.0f;
  const bool aEncloses = a.kind == Kind::Circle || a.points.size() >= 3;
  const bool bEncloses = b.kind == Kind::Circle || b.points.size() >= 3;
  if (!aEncloses || !bEncloses) return std::nullopt;
  std::optional<float> t;
  if (start.kind == Kind::Circle && b.kind == Kind::Circle)
    t = PointIntoCircle(start.center, d, b.center, start.radius + b.radius);
  else if (start.kind == Kind::Circle)
    t = CircleIntoPolygon(start.center, start.radius, d, b.points);
  else if (b.kind == Kind::Circle)
    t = CircleIntoPolygon(b.center, b.radius, d * -1.0f, start.points);
  else
    t = PolygonIntoPolygon(start.points, d, b.points);
  // Rounding can miss a grazing meeting that the end positions still show.
  if (!t && Overlaps(a, b)) t = 1.0f;
  return t;
}

}  // namespace snail
