// A polygon area.
#include "platform/physics/PolygonCollider2D.h"

#include "platform/core/Transform.h"

namespace snail {

WorldShape PolygonCollider2D::worldShape() const {
  const Matrix4x4 toWorld = transform().localToWorldMatrix();
  std::vector<Vector2> world;
  world.reserve(points_.size());
  // The offset is added in local space, before the matrix, so the object's rotation and scale act
  // on it too.
  for (Vector2 p : points_) world.push_back(toWorld.MultiplyPoint(Vector3(p + offset())).xy());
  return WorldShape::Polygon(std::move(world));
}

}  // namespace snail
