// Turns the lane controls' presses and forced actions into pushes and moves of the snail.
#include "controls/ButtonPulseReceiver.h"

#include "audio/RaceAudio.h"
#include "lane/SnailAnimController.h"
#include "lane/SnailController.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/util/Vibration.h"

namespace snail {

// --- the shared timing ---

void PulseReceiverCore::Animate(SnailAnimState state) {
  if (SnailAnimController* anim = MySnailAnimController.get()) anim->AdjustAnimation(state, false, 0);
}

void PulseReceiverCore::Press() {
  if (isLocked) return;
  FirstPressHappened = true;
  // Ends a running ChargeHiding at its next check, and must be set before ChargeSuperPower starts,
  // because that loop runs only while it is true.
  isPressed = true;
  OnPress();
  StartCoroutine(ChargeSuperPower());
}

void PulseReceiverCore::Release() {
  if (isLocked) return;
  isPressed = false;
  OnRelease();
  StartCoroutine(ChargeHiding());
}

// One frame a pass below the start interval, two between the intervals, three when the full
// charge fires; held on, it charges again from 0. Each pass adds the game time of the frame it runs
// in (1/60 s at the target rate), so a hold lasts as long at 30 or 120 frames a second as at 60.
Routine PulseReceiverCore::ChargeSuperPower() {
  while (isPressed && !isLocked) {
    CurrentChargeTime += Time::deltaTime();
    if (CurrentChargeTime >= StartChargeInterval) {
      StartCharging();
      if (CurrentChargeTime >= FullChargeInterval) {
        FullCharge();
        CurrentChargeTime = 0;
        co_await wait::frame();
      }
      co_await wait::frame();
    }
    co_await wait::frame();
  }
  CurrentChargeTime = 0;
  co_await wait::frame();
}

// Each pass adds its frame's game time, as the charge does.
Routine PulseReceiverCore::ChargeHiding() {
  while (!isPressed && !isLocked && FirstPressHappened) {
    currentHideTime += Time::deltaTime();
    if (currentHideTime >= HideInterval) {
      Hide();
      currentHideTime = 0;
      co_await wait::frame();
    }
    co_await wait::frame();
  }
  currentHideTime = 0;
  co_await wait::frame();
}

void PulseReceiverCore::ForceSnail(ExternalSnailAction myAction, float AdjustAmount) {
  if (isLocked) return;
  const ForcedAction* action = nullptr;
  switch (myAction) {
    case ExternalSnailAction::Fart:
      action = &kFart;
      break;
    case ExternalSnailAction::Sneeze:
      action = &kSneeze;
      break;
    case ExternalSnailAction::Panic:
      action = &kPanic;
      break;
  }
  // Still null for a value outside the three cases, which then does nothing.
  if (!action) return;
  StartCoroutine(StopEverythingAndDo(action->animation, AdjustAmount * action->multiplier, action->frame));
}

Routine PulseReceiverCore::StopEverythingAndDo(SnailAnimState myAnimState, float SpeedToAdd,
                                               std::uint32_t FrameForAddSpeed) {
  // Taken first: from here Press, Release and ForceSnail return at once, and the charging and
  // hiding loops end at their next check. Animate does not look at the lock, so the forced move
  // still gets its animation.
  isLocked = true;
  Animate(myAnimState);
  // Holds the sound and the push back until the animation shows the given frame, so the three
  // coincide. A missing animation controller satisfies both waits at once, so the lock is not held
  // forever.
  co_await wait::until([this, FrameForAddSpeed] {
    return !MySnailAnimController || MySnailAnimController->CurrentFrameNumber == FrameForAddSpeed;
  });
  InvokeSound(myAnimState);
  ForcedPush(SpeedToAdd);
  // The lock lasts until the snail is idle again, so a forced state must be one that returns to
  // idle by itself, as fart, sneeze and panic do.
  co_await wait::until(
      [this] { return !MySnailAnimController || MySnailAnimController->currentAnimState == SnailAnimState::Idle; });
  isLocked = false;
  co_await wait::frame();
}

void PulseReceiverCore::InvokeSound(SnailAnimState myAnimState) {
  // A panic matches neither test and stays silent.
  if (myAnimState == SnailAnimState::Sneeze) RaceAudio::Sneeze();
  if (myAnimState == SnailAnimState::Fart) RaceAudio::Fart();
}

// --- the race's receiver: acts on its snail ---

void ButtonPulseReceiver::Awake() {
  MySnailAnimController = GetComponent<SnailAnimController>();
  MySnail = GetComponent<SnailController>();
}

void ButtonPulseReceiver::OnPress() {
  // A hidden snail comes out; the pulse's animation shows it.
  if (MySnail && MySnail->isHidden) MySnail->Hide(false);
  SendPulseToSnail();
}

void ButtonPulseReceiver::SendPulseToSnail() {
  if (isLocked || !MySnail) return;
  if (MySnail->isThreatened && !MySnail->isInvisible) Vibration::Vibrate();
  MySnail->AddSpeed(18);
  Animate(SnailAnimState::Forward);
}

void ButtonPulseReceiver::OnRelease() {
  if (MySnail && MySnail->isFacingBarrier) Vibration::Vibrate();
}

void ButtonPulseReceiver::StartCharging() {
  if (isLocked) return;
  Animate(SnailAnimState::Charging);
}

void ButtonPulseReceiver::FullCharge() {
  if (isLocked || !MySnail) return;
  // The order of effects within a full charge: the animation, then the push, then the barrier.
  Animate(SnailAnimState::Breaking);
  MySnail->AddSpeed(50);
  MySnail->BreakBarrier();
}

void ButtonPulseReceiver::Hide() {
  if (isLocked || !MySnail) return;
  MySnail->Hide(true);
  Animate(SnailAnimState::Hide);
}

void ButtonPulseReceiver::ForcedPush(float amount) {
  if (MySnail) MySnail->AddSpeed(amount);
}

void ButtonPulseReceiver::Pause() {
  // Also stops the charging and hiding loops at their next check. The animation controller has a
  // lock of its own, which is set before its clips are paused, and the body is then held along x.
  // Nothing here lifts these again.
  isLocked = true;
  if (SnailAnimController* anim = MySnailAnimController.get()) {
    anim->isLocked = true;
    anim->PauseAll();
  }
  if (MySnail && MySnail->MyRigidBody) MySnail->MyRigidBody->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
}

}  // namespace snail
