// Affine 4x4 matrices for the object tree.
#include "platform/core/Matrix4x4.h"

#include <cmath>
#include <numbers>

namespace snail {

// Builds, combines and inverts the matrices of the object tree. TRS starts from Rotation and adds
// scale and translation; AffineInverse undoes such a matrix. The point, vector and inverse code
// reads only the top three rows, so the bottom row must be 0 0 0 1.
Matrix4x4 Matrix4x4::Identity() {
  Matrix4x4 r;
  for (std::size_t i = 0; i < 4; ++i) r.m[i][i] = 1;
  return r;
}

Matrix4x4 Matrix4x4::Rotation(Vector3 e) {
  // Most objects are not turned, and the trigonometry is the costly part of a transform.
  if (e.x == 0 && e.y == 0 && e.z == 0) return Identity();
  constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
  float cx = std::cos(e.x * kDeg), sx = std::sin(e.x * kDeg);
  float cy = std::cos(e.y * kDeg), sy = std::sin(e.y * kDeg);
  float cz = std::cos(e.z * kDeg), sz = std::sin(e.z * kDeg);
  Matrix4x4 rx = Identity(), ry = Identity(), rz = Identity();
  rx.m[1][1] = cx;
  rx.m[1][2] = -sx;
  rx.m[2][1] = sx;
  rx.m[2][2] = cx;
  ry.m[0][0] = cy;
  ry.m[0][2] = sy;
  ry.m[2][0] = -sy;
  ry.m[2][2] = cy;
  rz.m[0][0] = cz;
  rz.m[0][1] = -sz;
  rz.m[1][0] = sz;
  rz.m[1][1] = cz;
  // The rightmost factor acts first: with e = (90, 0, 90), rz takes (1,0,0) to (0,1,0) and rx then
  // takes that to (0,0,1).
  return ry * rx * rz;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Vector3 e, Vector3 s) {
  Matrix4x4 r = Rotation(e);
  // Scaling the columns equals rotation times scale, so scale acts along the object's own axes
  // before the turn.
  for (std::size_t row = 0; row < 3; ++row) {
    r.m[row][0] *= s.x;
    r.m[row][1] *= s.y;
    r.m[row][2] *= s.z;
  }
  r.m[0][3] = t.x;
  r.m[1][3] = t.y;
  r.m[2][3] = t.z;
  return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (std::size_t i = 0; i < 4; ++i)
    for (std::size_t j = 0; j < 4; ++j) {
      float sum = 0;
      for (std::size_t k = 0; k < 4; ++k) sum += m[i][k] * o.m[k][j];
      r.m[i][j] = sum;
    }
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Column 3 is left out, so a direction is turned and scaled but not moved.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
          m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::AffineInverse() const {
  // Invert the 3x3 part by cofactors, then the translation.
  const auto& a = m;
  float c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
  float c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
  float c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
  float det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
  // For a TRS matrix the determinant is the product of the scales, so 1e-7 on all three axes
  // (1e-21) already counts as singular.
  if (std::fabs(det) < 1e-20f) return Identity();
  float inv = 1.0f / det;
  Matrix4x4 r = Identity();
  // The cofactors go in transposed: c01, from row 0, lands in column 0.
  r.m[0][0] = c00 * inv;
  r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
  r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
  r.m[1][0] = c01 * inv;
  r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
  r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
  r.m[2][0] = c02 * inv;
  r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
  r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
  Vector3 t{a[0][3], a[1][3], a[2][3]};
  // From p' = A p + t follows p = A⁻¹p' − A⁻¹t: scale 2 with offset 6 inverts to scale 0.5 with
  // offset −3.
  Vector3 it = r.MultiplyVector(t);
  r.m[0][3] = -it.x;
  r.m[1][3] = -it.y;
  r.m[2][3] = -it.z;
  return r;
}

}  // namespace snail
