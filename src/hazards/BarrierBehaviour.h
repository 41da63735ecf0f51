// One barrier on a lane: the snail that reaches it faces it until it breaks (by a full charge, a
// shield or a fart), plays its break animation and is removed.
#pragma once

#include "lane/LaneObstacle.h"

namespace snail {

class CircleCollider2D;
class Clip;
class SnailController;

class BarrierBehaviour : public Cloneable<BarrierBehaviour, LaneObstacle> {
 public:
  // The snail whose body last entered the trigger area, or none.
  Ref<SnailController> MySnail;
  // A body is inside the trigger area.
  bool isSnailInCollider = false;
  Ref<Clip> MyClip;  // on the barrier's object
  // The circular trigger area (on the barrier's object); the solid part that stops the snail is a
  // separate, non-trigger area of the template.
  Ref<CircleCollider2D> MyTrigger;
  // BreakMe has begun: the barrier no longer stands.
  bool isBreaking = false;

  void Awake() override;
  void OnTriggerEnter2D(Collider2D& other) override;
  void OnTriggerExit2D(Collider2D& other) override;

  // Called by the snail's BreakBarrier when a full charge fires.
  void Break() override;
  Routine BreakMe();
  Routine CheckShieldedAndFarting();

  void OnCloned(const CloneMap& map);

 private:
  void ClaimSnailIfFree();
};

}  // namespace snail
