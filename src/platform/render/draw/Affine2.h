// A 2D affine transform (2x3 matrix) for the drawing toolkit's transform stack.
#pragma once

#include <cmath>
#include <numbers>

#include "platform/core/Vector.h"

namespace snail {

struct Affine2 {
  // p' = (a·x + c·y + tx, b·x + d·y + ty): the columns (a, b) and (c, d) are the images of the axes.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static constexpr Affine2 Identity() { return {}; }
  static constexpr Affine2 Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr Affine2 Scaling(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  // Counter-clockwise by `degrees` (y up).
  static Affine2 Rotation(float degrees) {
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
  }

  // this ∘ o: applies o first, then this.
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  constexpr float Determinant() const { return a * d - b * c; }
  // The geometric mean of the axis scales: how much lengths grow on average (for tessellation detail).
  float MeanScale() const { return std::sqrt(std::fabs(Determinant())); }
};

}  // namespace snail
