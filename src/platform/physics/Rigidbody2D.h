// A moving body: mass, linear drag, velocity, forces and frozen axes, stepped by the PhysicsWorld.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace snail {

class PhysicsWorld;

// Axes the physics step leaves alone. Bodies never turn (there is no torque), so FreezeRotation
// only records the layout's intent.
enum class RigidbodyConstraints2D : std::uint32_t {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezeRotation = 4,
  FreezePosition = FreezePositionX | FreezePositionY,
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasAll(RigidbodyConstraints2D set, RigidbodyConstraints2D wanted) {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(wanted)) == static_cast<std::uint32_t>(wanted);
}

// Moves its object (and the colliders on it and its children) once per physics step:
//   v += (F / m) · dt      F: the forces added since the last step
//   v *= 1 / (1 + dt · drag)
//   frozen axes: v = 0 along them
//   move by v · dt, stopping at solid areas of other objects.
// There is no gravity. Registered with the PhysicsWorld while enabled on an active object.
class Rigidbody2D : public Behaviour<Rigidbody2D> {
 public:
  Rigidbody2D() = default;
  // A copy takes the settings and motion, not the registration.
  Rigidbody2D(const Rigidbody2D& other)
      : Behaviour(other),
        mass_(other.mass_),
        drag_(other.drag_),
        velocity_(other.velocity_),
        force_(other.force_),
        constraints_(other.constraints_) {}

  // Mass units; kept above zero.
  float mass() const { return mass_; }
  void SetMass(float mass);
  // Linear drag per second; negative values count as 0.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  // World units per second.
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
  RigidbodyConstraints2D constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints2D constraints) { constraints_ = constraints; }

  // Adds a force that acts over the next physics step (then it is used up).
  void AddForce(Vector2 force) { force_ += force; }

  // The object's world position, x and y.
  Vector2 position() const;
  // How far the last physics step moved the body (world units): the path its triggers were tested along.
  Vector2 lastStepMotion() const { return stepMotion_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  // The velocity part of one step: forces, drag, frozen axes.
  void Integrate(float dt);

  float mass_ = 1;
  float drag_ = 0;
  Vector2 velocity_{};
  Vector2 force_{};
  RigidbodyConstraints2D constraints_ = RigidbodyConstraints2D::None;
  Vector2 stepMotion_{};
  PhysicsWorld* world_ = nullptr;  // while registered
};

}  // namespace snail
