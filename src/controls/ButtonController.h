// A lane's round tap button: stops the colour bar on its first press, then hands every press and
// release of its own finger to the snail's pulse receiver.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace snail {

class ButtonPulseReceiver;
class Camera;
class CircleCollider2D;
class Clip;
class LerpPosition;
class Lane;
class SnailController;

class ButtonController : public Behaviour<ButtonController> {
 public:
  // The finger id the computer player presses with.
  static constexpr std::int32_t kComputerFinger = 99;
  // Frames of the button's clip.
  static constexpr std::uint32_t kReleasedFrame = 1;
  static constexpr std::uint32_t kPressedFrame = 2;

  Ref<Lane> MyPlayerSlot;  // layout
  Ref<Camera> MyCamera;    // layout: turns touch positions into world positions
  Ref<SnailController> MySnail;
  Ref<CircleCollider2D> MyCollider;
  // Origin: lowered out of view; target: raised.
  Ref<LerpPosition> myLerpPosition;
  Ref<Clip> myClipMovieClip;
  // The finger of the press last handed to the pulse receiver; only its release counts.
  std::int32_t ButtonTouchIndex = 0;
  Ref<ButtonPulseReceiver> MyButtonPulseReceiver;

  void Awake() override;
  void Start() override { InitButtonColor(); }
  void Update() override;
  void OnMouseDown() override;
  void OnMouseUp() override;

  void RaiseButton();
  void initLerpPosition();
  void ButtonPress(std::int32_t touchIndex);
  void ButtonRelease(std::int32_t touchIndex);
  void HandleBars();
  void InitButtonColor();
  void CheckTouch();
  // Kept for the computer player's interface; the bar chooses, not the button.
  void ChooseSpecificColor(int /*myColor*/) {}
};

}  // namespace snail
