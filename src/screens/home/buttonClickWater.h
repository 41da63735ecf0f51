// The home screen's track button: held, it speeds up the track and its foreground; let go, they
// slow down to rest.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace snail {

class Clip;
class LaneMovement;
class SnailController;

class buttonClickWater : public Behaviour<buttonClickWater> {
 public:
  Ref<SnailController> mySnail;    // layout, not used
  Ref<Clip> myClip;                // layout: plays "In" when pressed and "Out" when let go
  Ref<LaneMovement> myLane;        // layout
  Ref<LaneMovement> myForeground;  // layout, may be absent
  bool isButtonPressed = false;

  void DoTheDown();
  void DoTheUp();
  void OnTouchDown() override { DoTheDown(); }
  void OnTouchUp() override { DoTheUp(); }
  void OnMouseDown() override { DoTheDown(); }
  void OnMouseUp() override { DoTheUp(); }
  void Update() override;
};

}  // namespace snail
