// The 2D physics step: bodies, solid contacts, trigger reports.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ComponentCalls.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WorldShape.h"

namespace snail {

namespace {

// Contacts are placed exactly at touching distance; this slack, relative to the coordinates
// involved, keeps float rounding from turning "touching" into "overlapping" on the next step.
float Slack(float a, float b) { return 1e-5f * std::max({1.0f, std::abs(a), std::abs(b)}); }

// The open spans overlap by more than the slack.
bool SpansOverlap(float aMin, float aMax, float bMin, float bMax) {
  return aMin < bMax - Slack(aMin, bMax) && bMin < aMax - Slack(bMin, aMax);
}

Bounds2D Shifted(Bounds2D b, Vector2 by) { return {b.min + by, b.max + by}; }

}  // namespace

bool PhysicsWorld::Contact::Involves(const Collider2D* x, const Collider2D* y) const {
  const Collider2D *p = a.get(), *q = b.get();
  return (p == x && q == y) || (p == y && q == x);
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine) {}

PhysicsWorld::~PhysicsWorld() {
  // The engine destroys its objects before its systems; this only guards a collider that outlives us.
  for (Collider2D* c : colliders_) c->world_ = nullptr;
  for (Rigidbody2D* b : bodies_) b->world_ = nullptr;
}

void PhysicsWorld::Add(Collider2D& collider) {
  colliders_.push_back(&collider);
  attachedStale_ = true;
}

void PhysicsWorld::Remove(Collider2D& collider) {
  std::erase(colliders_, &collider);
  attachedStale_ = true;
  // When a collider or its object is destroyed, the collider is switched off while it is still
  // enabled on an active object (a plain disable or deactivation changes one of the two first).
  // Its object's components are then on their way out and get no calls.
  const bool beingDestroyed = collider.enabled() && collider.gameObject().activeInHierarchy();
  std::vector<Contact> ended;
  std::erase_if(contacts_, [&](const Contact& k) {
    if (k.a.get() != &collider && k.b.get() != &collider) return false;
    ended.push_back(k);
    return true;
  });
  Ref<Collider2D> self(&collider);
  for (const Contact& k : ended) {
    const bool isA = k.a.get() == &collider;
    Ref<Collider2D> other = isA ? k.b : k.a;
    const bool otherTold = isA ? k.toldB : k.toldA, selfTold = isA ? k.toldA : k.toldB;
    if (otherTold && self && other) Report(*other, collider, false);
    if (selfTold && !beingDestroyed && self && other) Report(collider, *other, false);
  }
}

void PhysicsWorld::Add(Rigidbody2D& body) {
  bodies_.push_back(&body);
  attachedStale_ = true;
}

void PhysicsWorld::Remove(Rigidbody2D& body) {
  // Overlaps that needed this body end in the next step's reports.
  std::erase(bodies_, &body);
  attachedStale_ = true;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vector2 world) const {
  std::vector<Collider2D*> hits;
  for (Collider2D* c : colliders_)
    if (c->worldShape().Contains(world)) hits.push_back(c);
  return hits;
}

void PhysicsWorld::RegisterPhases(FramePhases& phases) {
  phases.On(FramePhase::PhysicsStep, [this] { PhysicsStep(engine_.clock().fixedDeltaTime); });
}

void PhysicsWorld::PhysicsStep(float dt) {
  // No game code runs until the reports, so the registrations stay as they are until then.
  const std::uint64_t treeVersion = engine_.world().treeVersion();
  if (attachedStale_ || attachedTreeVersion_ != treeVersion) {
    attached_.clear();
    for (Collider2D* c : colliders_) attached_.push_back(c->attachedRigidbody());
    attachedStale_ = false;
    attachedTreeVersion_ = treeVersion;
  }
  for (Rigidbody2D* body : bodies_) {
    body->Integrate(dt);
    Move(*body, dt, attached_);
  }
  UpdateTriggers(attached_);
}

void PhysicsWorld::Move(Rigidbody2D& body, float dt, const std::vector<Rigidbody2D*>& attached) {
  const Vector2 wanted = body.velocity_ * dt;
  body.stepMotion_ = {};
  if (wanted.x == 0 && wanted.y == 0) return;

  std::vector<Bounds2D> own, obstacles;
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    if (colliders_[i]->isTrigger()) continue;
    (attached[i] == &body ? own : obstacles).push_back(colliders_[i]->worldShape().bounds());
  }

  // How far the body may go along one axis: up to the nearest obstacle ahead that its solids
  // overlap across that axis. Obstacles it already overlaps do not hold it.
  Vector2 moved{};
  auto allowedAlong = [&](float Vector2::*axis, float Vector2::*across) {
    const float want = wanted.*axis;
    float allowed = want;
    for (const Bounds2D& ownBounds : own) {
      const Bounds2D s = Shifted(ownBounds, moved);
      for (const Bounds2D& o : obstacles) {
        if (!SpansOverlap(s.min.*across, s.max.*across, o.min.*across, o.max.*across)) continue;
        if (SpansOverlap(s.min.*axis, s.max.*axis, o.min.*axis, o.max.*axis)) continue;
        if (want > 0 && o.min.*axis >= s.max.*axis - Slack(o.min.*axis, s.max.*axis))
          allowed = std::min(allowed, std::max(0.0f, o.min.*axis - s.max.*axis));
        if (want < 0 && o.max.*axis <= s.min.*axis + Slack(o.max.*axis, s.min.*axis))
          allowed = std::max(allowed, std::min(0.0f, o.max.*axis - s.min.*axis));
      }
    }
    return allowed;
  };

  if (wanted.x != 0) {
    moved.x = allowedAlong(&Vector2::x, &Vector2::y);
    if (moved.x != wanted.x) body.velocity_.x = 0;
  }
  if (wanted.y != 0) {
    moved.y = allowedAlong(&Vector2::y, &Vector2::x);
    if (moved.y != wanted.y) body.velocity_.y = 0;
  }
  body.stepMotion_ = moved;
  if (moved.x != 0 || moved.y != 0) body.transform().Translate(Vector3(moved));
}

PhysicsWorld::Contact* PhysicsWorld::FindContact(const Collider2D* a, const Collider2D* b) {
  auto it = std::find_if(contacts_.begin(), contacts_.end(), [&](const Contact& k) { return k.Involves(a, b); });
  return it == contacts_.end() ? nullptr : &*it;
}

void PhysicsWorld::UpdateTriggers(const std::vector<Rigidbody2D*>& bodies) {
  const std::size_t n = colliders_.size();
  // Each area where the step left it, the path it came along, and the box around both.
  std::vector<WorldShape>& shapes = shapes_;
  std::vector<Vector2>& motions = motions_;
  std::vector<Bounds2D>& swept = swept_;
  shapes.clear();
  motions.clear();
  swept.clear();
  for (std::size_t i = 0; i < n; ++i) {
    shapes.push_back(colliders_[i]->worldShape());
    motions.push_back(bodies[i] && sweptTriggers_ ? bodies[i]->stepMotion_ : Vector2{});
    const Bounds2D end = shapes.back().bounds();
    swept.push_back(Union(end, {end.min - motions.back(), end.max - motions.back()}));
  }
  auto mayReport = [&](std::size_t i, std::size_t j) {
    const Collider2D &a = *colliders_[i], &b = *colliders_[j];
    return (a.isTrigger() || b.isTrigger()) && (bodies[i] || bodies[j]) && bodies[i] != bodies[j] &&
           &a.gameObject() != &b.gameObject();
  };
  // A pair overlaps in this step when the areas met anywhere along their paths, so a body that went
  // right through an area within one step still enters it (and leaves it on the next).
  struct Meeting {
    Collider2D *a, *b;
    float when;  // fraction of the step at which they first touched
  };
  std::vector<Meeting> overlapping;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      if (!BoundsOverlap(swept[i], swept[j]) || !mayReport(i, j)) continue;
      if (std::optional<float> when = FirstContact(shapes[i], motions[i], shapes[j], motions[j]))
        overlapping.push_back({colliders_[i], colliders_[j], *when});
    }

  std::vector<Contact> ended, begun;
  for (const Contact& k : contacts_) {
    bool still =
        std::any_of(overlapping.begin(), overlapping.end(), [&](const Meeting& m) { return k.Involves(m.a, m.b); });
    if (!still) ended.push_back(k);
  }
  // New overlaps in the order they were met along the step (ties in the order of enabling).
  std::stable_sort(overlapping.begin(), overlapping.end(),
                   [](const Meeting& x, const Meeting& y) { return x.when < y.when; });
  for (const Meeting& m : overlapping)
    if (!HasContact(m.a, m.b)) begun.push_back({m.a, m.b});

  // Reports run game code, which may switch colliders off (ending their overlaps at once) or on:
  // each report re-checks that its overlap is still the one it is about.
  for (const Contact& k : ended) {
    Contact* current = k.a && k.b ? FindContact(k.a.get(), k.b.get()) : nullptr;
    if (!current) continue;  // already ended by an earlier report's switch-off
    const Contact gone = *current;
    std::erase_if(contacts_, [&](const Contact& c) { return &c == current; });
    if (gone.toldA && gone.a && gone.b) Report(*gone.a, *gone.b, false);
    if (gone.toldB && gone.a && gone.b) Report(*gone.b, *gone.a, false);
  }
  for (Contact k : begun) {
    if (!k.a || !k.b || !k.a->world_ || !k.b->world_ || HasContact(k.a.get(), k.b.get())) continue;
    k.toldA = true;
    contacts_.push_back(k);
    Report(*k.a, *k.b, true);
    if (Contact* current = k.a && k.b ? FindContact(k.a.get(), k.b.get()) : nullptr) {
      current->toldB = true;
      Report(*k.b, *k.a, true);
    }
  }
}

void PhysicsWorld::Report(Collider2D& to, Collider2D& other, bool enter) {
  Ref<Collider2D> self(&to), peer(&other);
  // An enter stops when a call ended the overlap (its exit has then been reported already).
  auto goOn = [&] { return self && peer && (!enter || HasContact(self.get(), peer.get())); };
  CallComponents(
      to.gameObject(),
      [&](Component& c) {
        if (enter)
          c.OnTriggerEnter2D(*peer);
        else
          c.OnTriggerExit2D(*peer);
      },
      goOn);
}

}  // namespace snail
