// Affine 4x4 matrices for the object tree: local translation, rotation and scale.
#pragma once

#include <array>

#include "platform/core/Vector.h"

namespace snail {

struct Matrix4x4 {
  // Row-major: m[row][column]; points are column vectors (p' = M p).
  std::array<std::array<float, 4>, 4> m{};

  static Matrix4x4 Identity();
  // Rotation in degrees about z, then x, then y (the usual order for Euler angles in 2D engines).
  static Matrix4x4 Rotation(Vector3 eulerDegrees);
  static Matrix4x4 TRS(Vector3 translation, Vector3 eulerDegrees, Vector3 scale);

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  // Inverse of an affine matrix; a singular one (a zero scale) gives the identity.
  Matrix4x4 AffineInverse() const;
};

}  // namespace snail
