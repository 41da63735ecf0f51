// A rectangular area.
#include "platform/physics/BoxCollider2D.h"

#include "platform/core/Transform.h"

namespace snail {

// Builds the world polygon from four local corners, each transformed separately so rotation and
// scale carry through.
WorldShape BoxCollider2D::worldShape() const {
  const Matrix4x4 toWorld = transform().localToWorldMatrix();
  const Vector2 h = size_ * 0.5f, o = offset();
  std::vector<Vector2> corners;
  corners.reserve(4);
  // Listed in order around the edge, so neighbours form sides.
  for (Vector2 c : {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y}, Vector2{-h.x, h.y}})
    corners.push_back(toWorld.MultiplyPoint(Vector3(o + c)).xy());
  return WorldShape::Polygon(std::move(corners));
}

}  // namespace snail
