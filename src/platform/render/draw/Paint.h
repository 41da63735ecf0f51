// What a shape is filled with: a solid colour, or a linear or radial gradient of colour stops.
#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector.h"

namespace snail {

struct ColorStop {
  float offset;  // 0 at the gradient's start, 1 at its end
  Color color;
};

class Paint {
 public:
  enum class Kind { Solid, Linear, Radial };

  Paint() = default;
  Paint(Color color) : stops_{{0, color}} {}  // NOLINT: a colour is a paint

  static Paint Solid(Color color) { return Paint(color); }
  // From `start` (colour `from`) to `end` (colour `to`); clamped beyond both ends.
  static Paint Linear(Vector2 start, Color from, Vector2 end, Color to);
  // From `center` (colour `inner`) out to `radius` (colour `outer`), clamped outside.
  static Paint Radial(Vector2 center, float radius, Color inner, Color outer);
  // Adds a stop between the ends (offsets kept in order).
  Paint& AddStop(float offset, Color color);

  Kind kind() const { return kind_; }
  bool isGradient() const { return kind_ != Kind::Solid; }
  const std::vector<ColorStop>& stops() const { return stops_; }
  Vector2 start() const { return start_; }
  Vector2 end() const { return end_; }
  float radius() const { return radius_; }

  // The gradient parameter at a point (unclamped): 0 at the start, 1 at the end.
  float ParameterAt(Vector2 p) const;
  Color ColorAt(Vector2 p) const;
  // A paint whose every colour is multiplied by `tint`.
  Paint Tinted(Color tint) const;

 private:
  Kind kind_ = Kind::Solid;
  std::vector<ColorStop> stops_{{0, Color::White()}};
  Vector2 start_, end_;
  float radius_ = 1;
};

}  // namespace snail
