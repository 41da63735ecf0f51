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

bool BoundsOverlap(const Bounds2D& a, const Bounds2D& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

}  // namespace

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

}  // namespace snail
