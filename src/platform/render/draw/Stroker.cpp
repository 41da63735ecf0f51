// Turns a polyline into the triangles of a line of some width, with joins, caps and soft edges.
#include "platform/render/draw/Stroker.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/render/draw/Path.h"

namespace snail {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Vector2 Normalized(Vector2 v) {
  float m = v.magnitude();
  return m > 0 ? v / m : Vector2{};
}
Vector2 Left(Vector2 d) { return {-d.y, d.x}; }
Vector2 Rotated(Vector2 v, float radians) {
  float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// A cut across the line: its two border points and the directions their fringe moves out.
struct Section {
  Vector2 left, right;
  Vector2 leftOut, rightOut;
};

class Builder {
 public:
  Builder(const StrokeStyle& style, float tolerance) : style_(style), hw_(style.width / 2), tolerance_(tolerance) {}

  std::vector<Section> sections;

  // A section centred on `c` whose border points are c + hw·l and c + hw·r.
  void Add(Vector2 c, Vector2 l, Vector2 r) { sections.push_back({c + l * hw_, c + r * hw_, l, r}); }
  void AddWithOut(Vector2 c, Vector2 l, Vector2 r, Vector2 lo, Vector2 ro) {
    sections.push_back({c + l * hw_, c + r * hw_, lo, ro});
  }

  void StartCap(Vector2 p, Vector2 d) {
    Vector2 n = Left(d);
    switch (style_.cap) {
      case LineCap::Butt:
        AddWithOut(p, n, -n, n - d, -n - d);
        break;
      case LineCap::Square:
        AddWithOut(p - d * hw_, n, -n, n - d, -n - d);
        break;
      case LineCap::Round: {
        int steps = std::max(2, Path::SegmentsFor(hw_, 180, tolerance_) / 2);
        for (int k = 0; k <= steps; ++k) {
          float t = kPi / 2 * static_cast<float>(k) / static_cast<float>(steps);
          Vector2 back = d * -std::cos(t);
          Add(p, back + n * std::sin(t), back - n * std::sin(t));
        }
        break;
      }
    }
  }

  void EndCap(Vector2 p, Vector2 d) {
    Vector2 n = Left(d);
    switch (style_.cap) {
      case LineCap::Butt:
        AddWithOut(p, n, -n, n + d, -n + d);
        break;
      case LineCap::Square:
        AddWithOut(p + d * hw_, n, -n, n + d, -n + d);
        break;
      case LineCap::Round: {
        int steps = std::max(2, Path::SegmentsFor(hw_, 180, tolerance_) / 2);
        for (int k = steps; k >= 0; --k) {
          float t = kPi / 2 * static_cast<float>(k) / static_cast<float>(steps);
          Vector2 ahead = d * std::cos(t);
          Add(p, ahead + n * std::sin(t), ahead - n * std::sin(t));
        }
        break;
      }
    }
  }

  // The join at `p` between a segment of direction d0 and length len0 and one of d1 and len1.
  void Join(Vector2 p, Vector2 d0, float len0, Vector2 d1, float len1) {
    Vector2 n0 = Left(d0), n1 = Left(d1);
    float cross = d0.x * d1.y - d0.y * d1.x;
    float dot = Vector2::Dot(d0, d1);
    float turn = std::atan2(cross, dot);  // > 0: turning left, the left border is the inner one
    if (std::fabs(turn) < 1e-3f) {
      Add(p, n0, -n0);
      return;
    }
    float side = turn > 0 ? 1.0f : -1.0f;   // +1: left is inner
    Vector2 miter = (n0 + n1) / (1 + dot);  // reaches the crossing of both offset borders
    float miterLen = miter.magnitude();
    // On gentle turns (a curve's chords) a miter stays within the tolerance of a round join: one
    // section instead of a fan.
    bool gentle = hw_ * (miterLen - 1) <= tolerance_;
    // The inner borders meet at the miter point unless a segment is too short to reach it.
    float innerReach = hw_ * std::tan(std::fabs(turn) / 2);
    bool innerMiter = dot > -0.99f && innerReach <= std::min(len0, len1);
    auto section = [&](Vector2 inner, Vector2 outer) {
      if (side > 0)
        Add(p, inner, outer);
      else
        Add(p, outer, inner);
    };
    Vector2 outer0 = -n0 * side, outer1 = -n1 * side;
    LineJoin join = gentle ? LineJoin::Miter : style_.join;
    if (join == LineJoin::Miter && !(dot > -0.99f && miterLen <= style_.miterLimit)) join = LineJoin::Bevel;

    if (innerMiter) {
      Vector2 inner = miter * side;
      switch (join) {
        case LineJoin::Miter:
          section(inner, -miter * side);
          break;
        case LineJoin::Bevel:
          section(inner, outer0);
          section(inner, outer1);
          break;
        case LineJoin::Round:
          Fan(inner, outer0, turn, section);
          break;
      }
      return;
    }
    // Sharp turn on short segments: end the first segment square, pivot the outer border round
    // the centre, start the next one square; the two segments overlap on the inner side.
    section(n0 * side, outer0);
    if (join == LineJoin::Round) {
      Fan({0, 0}, outer0, turn, section);
    } else {
      section({0, 0}, outer0);
      if (join == LineJoin::Miter) section({0, 0}, -miter * side);
      section({0, 0}, outer1);
    }
    section(n1 * side, outer1);
  }

 private:
  template <class F>
  void Fan(Vector2 inner, Vector2 outer0, float turn, F& section) {
    int steps = std::max(1, Path::SegmentsFor(hw_, std::fabs(turn) * 180 / kPi, tolerance_));
    for (int k = 0; k <= steps; ++k)
      section(inner, Rotated(outer0, turn * static_cast<float>(k) / static_cast<float>(steps)));
  }

  const StrokeStyle& style_;
  float hw_;
  float tolerance_;
};

}  // namespace

void StrokePolyline(std::span<const Vector2> input, bool closed, const StrokeStyle& style, float tolerance,
                    StrokeFringe fringe, Tessellation& out) {
  if (style.width <= 0) return;
  std::vector<Vector2> pts;
  float eps = std::max(out.pixel(), style.width) * 1e-4f;
  for (Vector2 p : input)
    if (pts.empty() || Vector2::Distance(p, pts.back()) > eps) pts.push_back(p);
  if (closed && pts.size() > 1 && Vector2::Distance(pts.front(), pts.back()) <= eps) pts.pop_back();
  std::size_t n = pts.size();
  if (n < 2 || (closed && n < 3)) return;

  Builder b(style, tolerance);
  auto dir = [&](std::size_t i) { return Normalized(pts[(i + 1) % n] - pts[i]); };
  auto len = [&](std::size_t i) { return Vector2::Distance(pts[(i + 1) % n], pts[i]); };
  if (closed) {
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t prev = (i + n - 1) % n;
      b.Join(pts[i], dir(prev), len(prev), dir(i), len(i));
    }
  } else {
    b.StartCap(pts[0], dir(0));
    for (std::size_t i = 1; i + 1 < n; ++i) b.Join(pts[i], dir(i - 1), len(i - 1), dir(i), len(i));
    b.EndCap(pts[n - 1], dir(n - 2));
  }

  const std::vector<Section>& s = b.sections;
  std::size_t m = s.size();
  std::vector<std::uint32_t> left(m), right(m);
  for (std::size_t k = 0; k < m; ++k) {
    left[k] = out.Add(s[k].left);
    right[k] = out.Add(s[k].right);
  }
  std::size_t spans = closed ? m : m - 1;
  for (std::size_t k = 0; k < spans; ++k) {
    std::size_t j = (k + 1) % m;
    out.Triangle(left[k], right[k], right[j]);
    out.Triangle(left[k], right[j], left[j]);
  }
  if (fringe == StrokeFringe::None) return;
  std::vector<Vector2> leftOut(m), rightOut(m);
  for (std::size_t k = 0; k < m; ++k) {
    leftOut[k] = s[k].leftOut;
    rightOut[k] = s[k].rightOut;
  }
  if (fringe != StrokeFringe::RightOnly) out.AddFringeStrip(left, leftOut, closed);
  if (fringe != StrokeFringe::LeftOnly) out.AddFringeStrip(right, rightOut, closed);
  if (!closed && style.cap != LineCap::Round) {
    // The flat ends get a fringe across them too.
    std::uint32_t startEdge[2] = {right[0], left[0]};
    Vector2 startOut[2] = {s[0].rightOut, s[0].leftOut};
    out.AddFringeStrip(startEdge, startOut, false);
    std::uint32_t endEdge[2] = {left[m - 1], right[m - 1]};
    Vector2 endOut[2] = {s[m - 1].leftOut, s[m - 1].rightOut};
    out.AddFringeStrip(endEdge, endOut, false);
  }
}

}  // namespace snail
