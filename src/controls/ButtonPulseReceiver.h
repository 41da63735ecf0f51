// The one place where the lane controls act on a snail: taps push it, holds charge a super push,
// staying released hides it, and forced actions (fart, sneeze, panic) play out with a push.
#pragma once

#include <cstdint>

#include "common/SnailAnimState.h"
#include "platform/core/Component.h"

namespace snail {

class SnailAnimController;
class SnailController;

// The timing every tap button's receiver shares: a press pulses and starts a charge count, a
// release starts a hide count, a forced action plays out while the receiver is locked. What a
// pulse, a charge, a full charge, a hide and a forced push do is the receiver's own (the race's
// acts on its snail, the tutorial's reports to its script).
class PulseReceiverCore : public Component {
 public:
  enum class ExternalSnailAction : std::int32_t { Fart = 0, Sneeze = 1, Panic = 2 };

  // One forced action: the animation that plays it, the frame of the snail clip at which its push
  // lands, and the multiplier of the caller's amount.
  struct ForcedAction {
    SnailAnimState animation;
    std::uint32_t frame;
    float multiplier;
  };
  static constexpr ForcedAction kFart{SnailAnimState::Fart, 93, 2000};
  static constexpr ForcedAction kSneeze{SnailAnimState::Sneeze, 67, -1000};
  static constexpr ForcedAction kPanic{SnailAnimState::Panic, 150, -1000};

  // Set by the first accepted press; hiding is possible only after it.
  bool FirstPressHappened = false;
  bool isPressed = false;
  Ref<SnailAnimController> MySnailAnimController;
  // Seconds of hold or release: each pass of a charge or hide routine adds its frame's game time
  // (0 while the game's clock is paused), whatever the frame rate.
  float StartChargeInterval = 0.4f;
  float FullChargeInterval = 0.65f;
  float HideInterval = 0.7f;
  float CurrentChargeTime = 0;
  float currentHideTime = 0;
  // While set, press, release, charging and forced actions do nothing.
  bool isLocked = false;

  void Press();
  void Release();
  void ForceSnail(ExternalSnailAction myAction, float AdjustAmount);
  void InvokeSound(SnailAnimState myAnimState);

  virtual void StartCharging() = 0;
  virtual void FullCharge() = 0;
  virtual void Hide() = 0;

  Routine ChargeSuperPower();
  Routine ChargeHiding();
  Routine StopEverythingAndDo(SnailAnimState myAnimState, float SpeedToAdd, std::uint32_t FrameForAddSpeed);

 protected:
  // The receiver's own part of an accepted press (after the flags are set, before charging).
  virtual void OnPress() = 0;
  // The receiver's own part of an accepted release (before the hide count starts).
  virtual void OnRelease() {}
  // A forced action's push, at its frame: `amount` is the caller's amount × the action's multiplier.
  virtual void ForcedPush(float /*amount*/) {}
  void Animate(SnailAnimState state);
};

class ButtonPulseReceiver : public Behaviour<ButtonPulseReceiver, PulseReceiverCore> {
 public:
  Ref<SnailController> MySnail;

  void Awake() override;
  // The race is over: locked for good, the snail's clips paused and its position along the lane frozen.
  void Pause();

  void SendPulseToSnail();
  void StartCharging() override;
  void FullCharge() override;
  void Hide() override;

 protected:
  void OnPress() override;
  void OnRelease() override;
  void ForcedPush(float amount) override;
};

}  // namespace snail
