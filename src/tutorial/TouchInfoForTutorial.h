// A touch area of the tutorial (a bonus to grab): a touch that begins inside its polygon reports
// a hit to the tutorial's script.
#pragma once

#include "platform/core/Component.h"

namespace snail {

class AnimManager;
class PolygonCollider2D;

class TouchInfoForTutorial : public Behaviour<TouchInfoForTutorial> {
 public:
  Ref<PolygonCollider2D> MyCollider;
  Ref<AnimManager> MyAnimManager;

  void Start() override;
  void Update() override { CheckTouch(); }
  void OnMouseDown() override;

  void CheckTouch();
  void SendSignal();
};

}  // namespace snail
