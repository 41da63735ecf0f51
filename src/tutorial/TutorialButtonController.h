// The tutorial's round tap button: tracks the finger that pressed it, shows its pressed and
// released frames, and hands press and release to the pulse receiver on the same object.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace snail {

class Camera;
class CircleCollider2D;
class Clip;
class LerpPosition;
class TutorialButtonPulseReceiver;

class TutorialButtonController : public Behaviour<TutorialButtonController> {
 public:
  static constexpr std::uint32_t kReleasedFrame = 1;
  static constexpr std::uint32_t kPressedFrame = 2;

  Ref<Camera> MyCamera;  // layout: turns touch positions into world positions
  Ref<CircleCollider2D> MyCollider;
  Ref<LerpPosition> myLerpPosition;
  Ref<Clip> myClipMovieClip;
  // The finger of the last press; only its release counts.
  std::int32_t ButtonTouchIndex = 0;
  Ref<TutorialButtonPulseReceiver> tutorialButtonPulseReceiver;

  void Awake() override;
  void Update() override { CheckTouch(); }
  void OnMouseDown() override;
  void OnMouseUp() override;

  void CheckTouch();
  void ButtonPress(std::int32_t touchIndex);
  void ButtonRelease(std::int32_t touchIndex);
  void RaiseButton();
  void initLerpPosition();
};

}  // namespace snail
