// The one place where the lane controls act on a snail: taps push it, holds charge a super push,
// staying released hides it, and forced actions (fart, sneeze, panic) play out with a push.
#pragma once

#include <cstdint>

#include "common/SnailAnimState.h"
#include "platform/core/Component.h"

namespace snail {

class SnailAnimController;
class SnailController;

class ButtonPulseReceiver : public Behaviour<ButtonPulseReceiver> {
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
  Ref<SnailController> MySnail;
  // Seconds of hold or release, counted in fixed simulation steps (one per frame a routine advances).
  float StartChargeInterval = 0.4f;
  float FullChargeInterval = 0.65f;
  float HideInterval = 0.7f;
  float CurrentChargeTime = 0;
  float currentHideTime = 0;
  // While set every entry point but Pause does nothing: during a forced action, and for good once
  // the race has ended.
  bool isLocked = false;

  void Awake() override;

  void Press();
  void Release();
  void ForceSnail(ExternalSnailAction myAction, float AdjustAmount);
  void Pause();

  void SendPulseToSnail();
  void StartCharging();
  void FullCharge();
  void Hide();
  void InvokeSound(SnailAnimState myAnimState);

  Routine ChargeSuperPower();
  Routine ChargeHiding();
  Routine StopEverythingAndDo(SnailAnimState myAnimState, float SpeedToAdd, std::uint32_t FrameForAddSpeed);

  void OnCloned(const CloneMap& map) override;

 private:
  void Animate(SnailAnimState state);
};

}  // namespace snail
