// A moving body and the velocity part of its physics step.
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace snail {

// The floor keeps Integrate's division by mass_ finite; zero and negative masses become 0.0001.
void Rigidbody2D::SetMass(float mass) { mass_ = std::max(mass, 0.0001f); }

void Rigidbody2D::SetDrag(float drag) { drag_ = std::max(drag, 0.0f); }

Vector2 Rigidbody2D::position() const { return transform().position().xy(); }

void Rigidbody2D::Integrate(float dt) {
  velocity_ += force_ / mass_ * dt;
  force_ = {};
  // Dividing, unlike subtracting a dt * drag_ share, cannot flip the direction: drag 2 with dt 0.5
  // halves the velocity.
  velocity_ *= 1.0f / (1.0f + dt * drag_);
  if (HasAll(constraints_, RigidbodyConstraints2D::FreezePositionX)) velocity_.x = 0;
  if (HasAll(constraints_, RigidbodyConstraints2D::FreezePositionY)) velocity_.y = 0;
}

void Rigidbody2D::OnEnable() {
  world_ = &Engine::Current().System<PhysicsWorld>();
  world_->Add(*this);
}

void Rigidbody2D::OnDisable() {
  // The world's destructor nulls world_ on bodies still registered, so there is then no list to
  // leave.
  if (!world_) return;
  PhysicsWorld* world = world_;
  world_ = nullptr;
  world->Remove(*this);
}

}  // namespace snail
