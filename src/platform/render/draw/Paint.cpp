// What a shape is filled with: a solid colour, or a linear or radial gradient of colour stops.
#include "platform/render/draw/Paint.h"

#include <algorithm>

namespace snail {

Paint Paint::Linear(Vector2 start, Color from, Vector2 end, Color to) {
  Paint p;
  p.kind_ = Kind::Linear;
  p.start_ = start;
  p.end_ = end;
  p.stops_ = {{0, from}, {1, to}};
  return p;
}

Paint Paint::Radial(Vector2 center, float radius, Color inner, Color outer) {
  Paint p;
  p.kind_ = Kind::Radial;
  p.start_ = center;
  // Keeps ParameterAt from dividing by zero. With a zero or negative radius, practically every
  // point but the centre gets the outer colour.
  p.radius_ = radius > 0 ? radius : 1e-6f;
  p.stops_ = {{0, inner}, {1, outer}};
  return p;
}

Paint& Paint::AddStop(float offset, Color color) {
  offset = std::clamp(offset, 0.0f, 1.0f);
  // Finds the place after any stops of equal offset, so two stops added at 0.5 stay in call order
  // and make a hard colour edge there. ColorAt relies on this ascending order.
  auto at =
      std::upper_bound(stops_.begin(), stops_.end(), offset, [](float o, const ColorStop& s) { return o < s.offset; });
  stops_.insert(at, {offset, color});
  return *this;
}

float Paint::ParameterAt(Vector2 p) const {
  switch (kind_) {
    case Kind::Solid:
      return 0;
    case Kind::Linear: {
      Vector2 axis = end_ - start_;
      float len2 = Vector2::Dot(axis, axis);
      // Projects the point onto the axis, so sideways distance has no effect: from (0,0) to
      // (10,0), the point (5,3) gives 50 / 100 = 0.5. Coinciding ends give 0, the first stop's
      // colour.
      return len2 > 0 ? Vector2::Dot(p - start_, axis) / len2 : 0;
    }
    case Kind::Radial:
      return (p - start_).magnitude() / radius_;
  }
  return 0;
}

Color Paint::ColorAt(Vector2 p) const {
  if (kind_ == Kind::Solid || stops_.size() == 1) return stops_.front().color;
  float t = ParameterAt(p);
  if (t <= stops_.front().offset) return stops_.front().color;
  if (t >= stops_.back().offset) return stops_.back().color;
  for (std::size_t i = 1; i < stops_.size(); ++i) {
    const ColorStop& lo = stops_[i - 1];
    const ColorStop& hi = stops_[i];
    // The first stop at or beyond `t` closes the right interval. With stops at 0, 0.25 and 1, t =
    // 0.4 gives f = 0.15 / 0.75 = 0.2.
    if (t <= hi.offset) {
      float span = hi.offset - lo.offset;
      float f = span > 0 ? (t - lo.offset) / span : 1;
      return {lo.color.r + (hi.color.r - lo.color.r) * f, lo.color.g + (hi.color.g - lo.color.g) * f,
              lo.color.b + (hi.color.b - lo.color.b) * f, lo.color.a + (hi.color.a - lo.color.a) * f};
    }
  }
  return stops_.back().color;
}

Paint Paint::Tinted(Color tint) const {
  Paint p = *this;
  for (ColorStop& s : p.stops_) s.color = s.color * tint;
  return p;
}

}  // namespace snail
