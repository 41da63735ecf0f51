// A lane's round tap button.
#include "controls/ButtonController.h"

#include "common/LerpPosition.h"
#include "common/RaceColors.h"
#include "common/SnailColor.h"
#include "controls/BarBehaviour.h"
#include "controls/ButtonPulseReceiver.h"
#include "controls/ButtonTouches.h"
#include "lane/Lane.h"
#include "lane/SnailController.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"

namespace snail {

void ButtonController::Awake() {
  initLerpPosition();
  MyCollider = GetComponent<CircleCollider2D>();
  myClipMovieClip = GetComponent<Clip>();
  // If the slot has no snail set, its children are searched for one. With neither,
  // MyButtonPulseReceiver stays empty and presses push nothing.
  if (MyPlayerSlot)
    MySnail =
        MyPlayerSlot->mySnail ? MyPlayerSlot->mySnail : MyPlayerSlot->GetComponentInChildren<SnailController>(true);
  if (MySnail) MyButtonPulseReceiver = MySnail->GetComponent<ButtonPulseReceiver>();
}

void ButtonController::initLerpPosition() { myLerpPosition = GetComponent<LerpPosition>(); }

void ButtonController::RaiseButton() {
  // The slot raises the button during its own set-up, which can run before this button's Awake.
  if (!myLerpPosition) initLerpPosition();
  if (myLerpPosition) myLerpPosition->originToTarget();
}

void ButtonController::InitButtonColor() {
  Lane* slot = MyPlayerSlot.get();
  // Does nothing until Awake has fetched the clip, so an earlier call has no effect; Start runs it
  // again.
  if (!slot || !myClipMovieClip) return;
  if (slot->isAI || slot->isSnailAway) {
    const Color tint = slot->isAI ? RaceColors::InvisibleComputer() : Color::White();
    myClipMovieClip->SetColor(tint, Color::Clear());
    if (MyCollider) MyCollider->SetEnabled(!slot->isAI);
  } else {
    // Reads MyProfile unchecked: a lane that is neither the computer's nor missing its snail must
    // have a profile by now.
    myClipMovieClip->SetColor(SnailColor::GetColor(slot->MyProfile->SnailColorIndexNumber), Color::Clear());
  }
}

void ButtonController::Update() {
  if (!MyPlayerSlot) return;
  const auto mode = MyPlayerSlot->CurrentControllerType;
  if (mode == Lane::ControllerType::Button || mode == Lane::ControllerType::Bar) CheckTouch();
}

void ButtonController::CheckTouch() {
  ReadButtonTouches(
      MyCamera.get(), MyCollider.get(), [this](std::int32_t finger) { ButtonPress(finger); },
      [this](std::int32_t finger) { ButtonRelease(finger); });
}

void ButtonController::OnMouseDown() {
  // Phones report touches, which CheckTouch reads; the mouse stands in for a finger only on the
  // development host.
  if (Engine::Current().devHost()) ButtonPress(0);
}

void ButtonController::OnMouseUp() {
  if (Engine::Current().devHost()) ButtonRelease(0);
}

void ButtonController::ButtonPress(std::int32_t touchIndex) {
  // The clip shows the press in every mode, even when the slot is empty or the receiver is locked.
  if (myClipMovieClip) myClipMovieClip->GotoAndStop(kPressedFrame);
  if (!MyPlayerSlot) return;
  const auto mode = MyPlayerSlot->CurrentControllerType;
  if (mode == Lane::ControllerType::Button) {
    if (MyButtonPulseReceiver) MyButtonPulseReceiver->Press();
    // A later finger takes over: if finger 0 presses and then finger 1, lifting 0 is ignored and
    // lifting 1 releases.
    ButtonTouchIndex = touchIndex;
  } else if (mode == Lane::ControllerType::Bar) {
    HandleBars();
  }
}

void ButtonController::ButtonRelease(std::int32_t touchIndex) {
  if (touchIndex != ButtonTouchIndex) return;
  if (MyButtonPulseReceiver) MyButtonPulseReceiver->Release();
  if (myClipMovieClip) myClipMovieClip->GotoAndStop(kReleasedFrame);
}

void ButtonController::HandleBars() {
  Lane* slot = MyPlayerSlot.get();
  // While the bar is inactive the press is dropped and the lane stays in Bar mode.
  if (!slot || !slot->MyBar || !slot->MyBar->isActive()) return;
  BarBehaviour::BarColors color;
  float amount;
  slot->MyBar->ChooseColor(color, amount);
  slot->DeActivateBar();
  // Switched before the receiver check, so a white result or an absent receiver still leaves Bar
  // mode. This press sends no pulse, because ButtonPress has already read the mode.
  slot->CurrentControllerType = Lane::ControllerType::Button;
  if (!MyButtonPulseReceiver) return;
  using Action = ButtonPulseReceiver::ExternalSnailAction;
  switch (color) {
    case BarBehaviour::BarColors::Green:
      // Grows with the swing: at 0.9 this passes 0.3 * 0.4 = 0.12, which kFart's multiplier of
      // 2000 turns into a push of 240.
      MyButtonPulseReceiver->ForceSnail(Action::Fart, (amount - 0.6f) * 0.4f);
      break;
    case BarBehaviour::BarColors::Red:
      // Shrinks as the knob goes further: 0.6 passes 0.16 and 0.8 passes 0.128, which kSneeze's
      // -1000 turns into backward pushes of 160 and 128.
      MyButtonPulseReceiver->ForceSnail(Action::Sneeze, (1 - (amount - 0.6f)) * 0.16f);
      break;
    case BarBehaviour::BarColors::White:
      break;
  }
}

}  // namespace snail
