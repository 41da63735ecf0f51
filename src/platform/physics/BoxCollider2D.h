// A rectangular area: a size centred on the offset, scaled and turned about z with its object.
#pragma once

#include "platform/physics/Collider2D.h"

namespace snail {

class BoxCollider2D : public Cloneable<BoxCollider2D, Collider2D> {
 public:
  BoxCollider2D() = default;
  // Width and height in local units.
  explicit BoxCollider2D(Vector2 size, Vector2 offset = {}) : size_(size) { SetOffset(offset); }

  Vector2 size() const { return size_; }
  void SetSize(Vector2 size) { size_ = size; }

  WorldShape worldShape() const override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace snail
