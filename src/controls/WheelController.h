// The colour wheel a wheel bonus brings in: a dial turns over a weighted pie, and a touch stops it
// to decide a fart (green), a sneeze (red) or nothing (white, yellow).
#pragma once

#include "common/SnailColor.h"
#include "controls/PieColorSet.h"
#include "platform/core/Component.h"

namespace snail {

class ButtonPulseReceiver;
class Camera;
class CircleCollider2D;
class LerpPosition;
class PieChartMeshController;
class Lane;
class SnailController;

class WheelController : public Behaviour<WheelController> {
 public:
  Ref<GameObject> dial;  // layout: the pointer that turns
  // The dial turns and a touch is accepted.
  bool isSpinning = false;
  // Degrees per second; the slot replaces 0 by 300 and adds the profile's score / 1000.
  float rotationSpeed = 0;
  Ref<SnailController> mySnail;
  eColors ECurrentColor = eColors::Red;
  Ref<PieChartMeshController> myPieChartController;
  PieColorSet MyPieColorSet;
  // The opposite of the last SpinWheel argument until the next stop.
  bool HasEnded = false;
  // Origin: out of view; target: in view.
  Ref<LerpPosition> wheelLerpPosition;
  Ref<CircleCollider2D> MyCollider;
  Ref<Camera> MyCamera;    // layout
  Ref<Lane> MyPlayerSlot;  // layout
  Ref<ButtonPulseReceiver> myButtonPulseReceiver;
  // Kept for the layout; nothing reads it.
  bool isGreenSelected = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTouchDown() override { DetectTouch(); }
  void OnMouseDown() override { DetectTouch(); }

  void SpinWheel(bool SpinIt) {
    isSpinning = SpinIt;
    HasEnded = !SpinIt;
  }
  // A fresh default set with both reds raised by the increase.
  void InitColors(float RedprobabilityIncrease);
  void InitPie();
  void InitEverything();
  void ChangeBackgroundColorAccordingToProfile();
  void DetectTouch();
  Routine ChooseSpecificColor(eColors myEColors);
  void ChangeSnailAnimationByColor(eColors MovementEnum);
  void CheckTouch();
  void SpinDial();

  // The colour the dial points at now: the set's colour for its clockwise turn from zero.
  eColors ColorUnderDial() const;

 private:
  bool InWheelMode() const;
};

}  // namespace snail
