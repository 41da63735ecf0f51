// The 2D physics of the engine: moves the bodies and reports trigger overlaps, once per fixed step.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/physics/WorldShape.h"

namespace snail {

class Collider2D;
class Engine;
class Rigidbody2D;

// Colliders and bodies register themselves while they are enabled on an active object; nothing
// scans the object tree. Each physics step (after every FixedUpdate):
//  1. Bodies, in the order they were enabled: velocity from forces and drag, frozen axes cleared
//     (Rigidbody2D), then the move. A body's solid colliders may not move into a solid collider
//     that belongs to another body or to no body. The move is resolved along x, then along y, on
//     the shapes' world bounds (a circle by its bounding square, a turned box or a polygon by its
//     bounding box); a blocked axis loses its velocity. A body that already overlaps a solid
//     area is not pushed out, and may move on.
//  2. Trigger overlaps: a pair of colliders on different objects can report when at least one of
//     them is a trigger and at least one has a body, and they do not belong to the same body (two
//     static areas never report). The test is swept: a pair overlaps in a step when the areas met
//     anywhere along the straight paths their bodies moved in it, so a body fast enough to pass
//     right through an area in one step still enters it (and leaves it in the next step).
//     Overlaps that ended are reported first, in the order they had begun, then the new ones, in
//     the order they were met along the step (at the same moment: the order their colliders were
//     enabled). Each report calls OnTriggerExit2D / OnTriggerEnter2D(other) on every running
//     component of both objects, the first-enabled collider's object first. Every reported enter
//     gets exactly one exit.
// A collider that is disabled, or whose object is deactivated or destroyed, while it overlaps ends
// its overlaps at once: the other side gets OnTriggerExit2D(this collider) immediately, while this
// collider still exists; its own object's components get it too unless the collider is being
// destroyed, or its object deactivated (then they no longer run).
// Deterministic: no clocks, no randomness, fixed registration order.
class PhysicsWorld final : public EngineSystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld() override;

  void PhysicsStep(float dt);
  void RegisterPhases(FramePhases& phases) override;

  // The registered colliders whose area holds the world point, in the order they were enabled.
  std::vector<Collider2D*> OverlapPointAll(Vector2 world) const;

  // With false, triggers test only where the bodies stand at the end of each step (a body fast
  // enough can then pass an area unseen): kept to measure what the swept test costs.
  void SetSweptTriggers(bool swept) { sweptTriggers_ = swept; }

  std::size_t colliderCount() const { return colliders_.size(); }
  std::size_t bodyCount() const { return bodies_.size(); }
  // Overlaps reported as begun and not yet ended.
  std::size_t overlapCount() const { return contacts_.size(); }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  struct Contact {
    Ref<Collider2D> a, b;
    // Which sides have been told of the enter, so the exit goes to exactly those.
    bool toldA = false, toldB = false;
    bool Involves(const Collider2D* x, const Collider2D* y) const;
  };

  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  void Add(Rigidbody2D& body);
  void Remove(Rigidbody2D& body);

  void Move(Rigidbody2D& body, float dt, const std::vector<Rigidbody2D*>& attached);
  // `bodies` holds each registered collider's attached body (or null), in registration order.
  void UpdateTriggers(const std::vector<Rigidbody2D*>& bodies);
  Contact* FindContact(const Collider2D* a, const Collider2D* b);
  bool HasContact(const Collider2D* a, const Collider2D* b) { return FindContact(a, b) != nullptr; }
  // Calls OnTriggerEnter2D (enter) or OnTriggerExit2D on `to`'s object, with `other`.
  void Report(Collider2D& to, Collider2D& other, bool enter);

  std::vector<Collider2D*> colliders_;  // in the order they were enabled
  std::vector<Rigidbody2D*> bodies_;    // in the order they were enabled
  std::vector<Contact> contacts_;       // reported overlaps, in the order they began

  Engine& engine_;
  // Each collider's attached body (or null), in the order of colliders_; rebuilt after a
  // registration or a change of the object tree.
  std::vector<Rigidbody2D*> attached_;
  bool attachedStale_ = true;
  std::uint64_t attachedTreeVersion_ = 0;
  bool sweptTriggers_ = true;
  // Scratch of UpdateTriggers, kept so a step allocates nothing for them.
  std::vector<WorldShape> shapes_;
  std::vector<Vector2> motions_;
  std::vector<Bounds2D> swept_;
};

}  // namespace snail
