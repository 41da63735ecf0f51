// One racer: its body, its bonus states with their timers, and the flags the falcon, barriers,
// lane controls and computer player read.
#pragma once

#include "lane/LaneObstacle.h"
#include "platform/core/Component.h"

namespace snail {

class Clip;
class Rigidbody2D;

class SnailController : public Behaviour<SnailController> {
 public:
  Ref<Clip> myClip;         // the body clip, on this object
  Ref<Clip> myAntennaClip;  // layout
  Ref<GameObject> Shield;   // layout: shown while the shield bonus lasts
  Ref<GameObject> Speeder;  // layout: shown while the speeder bonus lasts
  // Multiplier of every push; 2 while the speeder lasts.
  float speed = 1;
  Ref<Rigidbody2D> MyRigidBody;
  // Seconds added to a bonus timer per bonus taken.
  float BonusTime = 12;
  // Remaining bonus time, counted down by one fixed simulation step per drawn frame.
  float SpeederTimer = 0;
  float ShieldTimer = 0;
  float InvisibilityTimer = 0;
  bool isHidden = false;
  bool isInvisible = false;
  bool isShielded = false;
  bool isSpeeded = false;
  // Set for both snails by the falcon while it attacks.
  bool isThreatened = false;
  // Set by a barrier while the snail is in its trigger area.
  bool isFacingBarrier = false;
  Ref<LaneObstacle> CurrentBarrier;

  void Awake() override;
  void Update() override;

  // Pushes the body along the race direction (+x) with speed × ForceToAdd × 10; negative pushes back.
  void AddSpeed(float ForceToAdd);
  void Hide(bool isHiding) { isHidden = isHiding; }

  // Each starts its bonus if it is not running and adds BonusTime to its timer in any case.
  void InvisibilityBonus();
  void ShieldBonus();
  void SpeedBonus();

  // Fades the body and antenna to an alpha of about 0.15 (or back to 1) over about 86 frames.
  Routine MakeInvisible(bool IsInvisible);
  Routine MakeShieldVisible(bool Visible);
  Routine MakeSpeederVisible(bool Visible);

  void CheckInvisible();
  void CheckShielded();
  void CheckSpeeded();

  void BreakBarrier();
  // Pauses the shield's and speeder's clips (the race has ended).
  void GameEnd();
};

}  // namespace snail
