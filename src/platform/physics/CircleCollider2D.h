// A circular area: a radius about the offset, scaled by the larger of the object's world scales.
#pragma once

#include "platform/physics/Collider2D.h"

namespace snail {

class CircleCollider2D : public Cloneable<CircleCollider2D, Collider2D> {
 public:
  CircleCollider2D() = default;
  // Radius in local units.
  explicit CircleCollider2D(float radius, Vector2 offset = {}) : radius_(radius) { SetOffset(offset); }

  float radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }

  WorldShape worldShape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace snail
