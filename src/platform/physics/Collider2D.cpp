// The base of the 2D areas: registration with the physics world and point tests.
#include "platform/physics/Collider2D.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace snail {

Rigidbody2D* Collider2D::attachedRigidbody() const {
  Rigidbody2D* body = GetComponentInParent<Rigidbody2D>();
  return body && body->isActiveAndEnabled() ? body : nullptr;
}

bool Collider2D::OverlapPoint(Vector2 world) const { return isActiveAndEnabled() && worldShape().Contains(world); }

void Collider2D::OnEnable() {
  world_ = &Engine::Current().System<PhysicsWorld>();
  world_->Add(*this);
}

void Collider2D::OnDisable() {
  if (!world_) return;
  PhysicsWorld* world = world_;
  world_ = nullptr;
  world->Remove(*this);
}

}  // namespace snail
