// A circular area.
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace snail {

// Places the circle by transforming its offset; radius 0.5 under scale (-2, 1) becomes 1, since
// abs drops a mirroring sign.
WorldShape CircleCollider2D::worldShape() const {
  const Transform& t = transform();
  Vector3 scale = t.lossyScale();
  float worldRadius = radius_ * std::max(std::abs(scale.x), std::abs(scale.y));
  return WorldShape::Circle(t.TransformPoint(Vector3(offset())).xy(), worldRadius);
}

}  // namespace snail
