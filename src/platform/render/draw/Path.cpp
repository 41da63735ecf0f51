// Outlines for the drawing toolkit: circles, ellipses, rounded rectangles, arcs, spirals, stars.
#include "platform/render/draw/Path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace snail {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kDeg = kPi / 180.0f;
constexpr int kMaxSegmentsPerTurn = 720;

Vector2 OnCircle(Vector2 c, float r, float radians) {
  return {c.x + r * std::cos(radians), c.y + r * std::sin(radians)};
}

// Emits both end points, so n chords give n + 1 points. An end angle below the start angle walks
// clockwise.
void AppendArc(std::vector<Vector2>& out, Vector2 c, float r, float startDeg, float endDeg, float tol) {
  int n = Path::SegmentsFor(r, endDeg - startDeg, tol);
  for (int i = 0; i <= n; ++i) {
    float t = startDeg + (endDeg - startDeg) * static_cast<float>(i) / static_cast<float>(n);
    out.push_back(OnCircle(c, r, t * kDeg));
  }
}
}  // namespace

int Path::SegmentsFor(float radius, float sweepDegrees, float tolerance) {
  float sweep = std::fabs(sweepDegrees) * kDeg;
  // An empty sweep still counts as one chord, because AppendArc and Spiral divide by the result.
  if (sweep <= 0) return 1;
  float r = std::fabs(radius);
  float tol = std::max(tolerance, 1e-6f);
  // A chord of angle a leaves the arc by r (1 − cos(a/2)).
  float step = r > tol ? 2 * std::acos(1 - tol / r) : kPi / 2;
  // For radius 10 and tolerance 0.1, the step is 2·acos(0.99), about 0.283 radians, which gives
  // 22.2 and so 23 chords per turn.
  int perTurn = static_cast<int>(std::ceil(2 * kPi / step));
  // The lower limit keeps tiny circles from turning into squares. The upper one bounds the point
  // count, so a very large radius may exceed the tolerance.
  perTurn = std::clamp(perTurn, 8, kMaxSegmentsPerTurn);
  // Takes the sweep's share of a full turn, rounded up: 90 degrees at 23 chords per turn is 5.75,
  // so 6.
  return std::max(1, static_cast<int>(std::ceil(sweep / (2 * kPi) * static_cast<float>(perTurn))));
}

Path Path::Rect(Vector2 min, Vector2 max) { return {{min, {max.x, min.y}, max, {min.x, max.y}}, true}; }

Path Path::RoundedRect(Vector2 min, Vector2 max, float radius, float tolerance) {
  // Half the shorter side is the most that fits without corners overlapping: a 10 by 4 box with
  // radius 5 gets 2. `min` must not exceed `max` on either axis, as clamp needs an upper bound of
  // at least 0.
  float r = std::clamp(radius, 0.0f, std::min(max.x - min.x, max.y - min.y) / 2);
  if (r <= 0) return Rect(min, max);
  Path p;
  // The corners run counter-clockwise from the bottom right. The straight sides need no points of
  // their own: they join the end of one arc to the start of the next.
  AppendArc(p.points, {max.x - r, min.y + r}, r, -90, 0, tolerance);
  AppendArc(p.points, {max.x - r, max.y - r}, r, 0, 90, tolerance);
  AppendArc(p.points, {min.x + r, max.y - r}, r, 90, 180, tolerance);
  AppendArc(p.points, {min.x + r, min.y + r}, r, 180, 270, tolerance);
  return p;
}

Path Path::Circle(Vector2 center, float radius, float tolerance) {
  return Ellipse(center, {radius, radius}, tolerance);
}

Path Path::Ellipse(Vector2 center, Vector2 radii, float tolerance) {
  Path p;
  // The larger radius sets the chord count for the whole outline.
  int n = SegmentsFor(std::max(std::fabs(radii.x), std::fabs(radii.y)), 360, tolerance);
  n = std::max(n, 8);
  p.points.reserve(static_cast<std::size_t>(n));
  // Stops before `n`, unlike AppendArc: the path is closed, so a point at 360 degrees would repeat
  // the first.
  for (int i = 0; i < n; ++i) {
    float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    p.points.push_back({center.x + radii.x * std::cos(t), center.y + radii.y * std::sin(t)});
  }
  return p;
}

Path Path::Polygon(std::vector<Vector2> points) { return {std::move(points), true}; }

Path Path::Arc(Vector2 center, float radius, float startDegrees, float endDegrees, float tolerance) {
  Path p;
  p.closed = false;
  AppendArc(p.points, center, radius, startDegrees, endDegrees, tolerance);
  return p;
}

Path Path::Pie(Vector2 center, float radius, float startDegrees, float endDegrees, float tolerance) {
  // A full turn becomes a plain circle, since a slice would run from the centre to the rim and
  // back along the same line.
  if (std::fabs(endDegrees - startDegrees) >= 360) return Circle(center, radius, tolerance);
  Path p;
  p.points.push_back(center);
  AppendArc(p.points, center, radius, startDegrees, endDegrees, tolerance);
  return p;
}

Path Path::RingSector(Vector2 center, float innerRadius, float outerRadius, float startDegrees, float endDegrees,
                      float tolerance) {
  Path p;
  AppendArc(p.points, center, outerRadius, startDegrees, endDegrees, tolerance);
  std::vector<Vector2> inner;
  AppendArc(inner, center, innerRadius, startDegrees, endDegrees, tolerance);
  // The inner arc is added backwards so that the outline goes out along one radius and returns
  // along the other. In the same order, the two connecting sides would cross the band.
  p.points.insert(p.points.end(), inner.rbegin(), inner.rend());
  return p;
}

Path Path::Spiral(Vector2 center, float startRadius, float endRadius, float turns, float startDegrees,
                  float tolerance) {
  Path p;
  p.closed = false;
  float sweep = turns * 360.0f;
  // The chord count is based on the larger radius over the whole sweep, so the tighter part gets
  // the same angular step.
  int n = SegmentsFor(std::max(startRadius, endRadius), sweep, tolerance);
  for (int i = 0; i <= n; ++i) {
    float f = static_cast<float>(i) / static_cast<float>(n);
    p.points.push_back(
        OnCircle(center, startRadius + (endRadius - startRadius) * f, (startDegrees + sweep * f) * kDeg));
  }
  return p;
}

Path Path::Star(Vector2 center, float outerRadius, float innerRadius, int tips, float rotationDegrees) {
  Path p;
  // Fewer than two tips would leave at most two points, which enclose no area.
  tips = std::max(tips, 2);
  for (int i = 0; i < 2 * tips; ++i) {
    // Neighbouring points are half a tip apart: five tips give ten points, 36 degrees from each
    // other, with the even ones on the outer radius.
    float a = rotationDegrees * kDeg + kPi * static_cast<float>(i) / static_cast<float>(tips);
    p.points.push_back(OnCircle(center, i % 2 == 0 ? outerRadius : innerRadius, a));
  }
  return p;
}

float Path::SignedArea() const {
  double sum = 0;
  for (std::size_t i = 0, n = points.size(); i < n; ++i) {
    const Vector2& a = points[i];
    // The wrap to the first point treats an open path as closed too. The square (0,0), (1,0),
    // (1,1), (0,1) sums to 2, giving an area of 1.
    const Vector2& b = points[(i + 1) % n];
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return static_cast<float>(sum / 2);
}

void Path::Bounds(Vector2& min, Vector2& max) const {
  // An empty path gives zeros.
  min = max = points.empty() ? Vector2{} : points.front();
  for (const Vector2& p : points) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
}

}  // namespace snail
