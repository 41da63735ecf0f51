// The base of the 2D areas: offset, trigger or solid, the body it belongs to, point tests.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/physics/WorldShape.h"

namespace snail {

class PhysicsWorld;
class Rigidbody2D;

// An area that follows its object's world position, scale and rotation about z. While it is
// enabled on an active object it is registered with the PhysicsWorld, which reports overlaps with
// triggers (OnTriggerEnter2D / OnTriggerExit2D) and stops bodies at solid areas.
class Collider2D : public Component {
 public:
  // Local units, relative to the object's origin, before the object's scale and rotation.
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 offset) { offset_ = offset; }
  // A trigger reports overlaps and blocks nothing; a solid area stops bodies.
  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool isTrigger) { isTrigger_ = isTrigger; }

  // The body that moves this area: the nearest Rigidbody2D on this object or its parents, when
  // that body is enabled on an active object; null for a static area.
  Rigidbody2D* attachedRigidbody() const;

  // The world point lies inside or on the edge of the area. Always false while the collider is
  // disabled or its object inactive, so switching a touch area off makes it untouchable.
  bool OverlapPoint(Vector2 world) const;

  // The area as the transform places it now, in world units.
  virtual WorldShape worldShape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider2D() = default;
  // A copy takes the settings, not the registration.
  Collider2D(const Collider2D& other) : Component(other), offset_(other.offset_), isTrigger_(other.isTrigger_) {}

 private:
  friend class PhysicsWorld;

  Vector2 offset_{};
  bool isTrigger_ = false;
  PhysicsWorld* world_ = nullptr;  // while registered
};

}  // namespace snail
