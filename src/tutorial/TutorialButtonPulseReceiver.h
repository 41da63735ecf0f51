// The tutorial's counterpart of a snail's pulse receiver: the same press, charge and hide timing,
// with shorter charges and a longer hide, reporting to the tutorial's script instead of pushing a snail.
#pragma once

#include "controls/ButtonPulseReceiver.h"

namespace snail {

class AnimManager;

class TutorialButtonPulseReceiver : public Behaviour<TutorialButtonPulseReceiver, PulseReceiverCore> {
 public:
  TutorialButtonPulseReceiver();

  Ref<AnimManager> MyAnimManager;  // layout: where the reports go

  void Awake() override;
  // Locks the receiver and the snail's animation, pauses the snail's clips; the snail is not frozen.
  void Pause();

  void SendPulseToAnimation();
  void StartCharging() override;
  void FullCharge() override;
  // Reports the hide; it does not test the lock itself (its routine does).
  void Hide() override;

 protected:
  void OnPress() override;
};

}  // namespace snail
