// The tutorial button's receiver: turns press, hold and release into the script's reports.
#include "tutorial/TutorialButtonPulseReceiver.h"

#include "lane/SnailAnimController.h"
#include "platform/core/Log.h"
#include "tutorial/AnimManager.h"

namespace snail {

TutorialButtonPulseReceiver::TutorialButtonPulseReceiver() {
  // The tutorial charges quickly and waits longer before a hide, so a first-time player sees both.
  StartChargeInterval = 0.1f;
  FullChargeInterval = 0.3f;
  HideInterval = 1.5f;
}

void TutorialButtonPulseReceiver::Awake() { MySnailAnimController = GetComponent<SnailAnimController>(); }

void TutorialButtonPulseReceiver::OnPress() {
  SendPulseToAnimation();
  if (MyAnimManager) MyAnimManager->GetHide(false);
}

void TutorialButtonPulseReceiver::SendPulseToAnimation() {
  if (!MyAnimManager) return;
  MyAnimManager->isClicked = true;
  MyAnimManager->pulseFrame = MyAnimManager->CurrentFrameNumber;
}

void TutorialButtonPulseReceiver::StartCharging() {
  if (isLocked) return;
  // Logged on every pass of a long hold: detail, not an event.
  Log::Debug("charging");
}

void TutorialButtonPulseReceiver::FullCharge() {
  if (isLocked) return;
  if (MyAnimManager) MyAnimManager->GetCharge(true);
  Log::Info("charge complete");
}

void TutorialButtonPulseReceiver::Hide() {
  if (MyAnimManager) MyAnimManager->GetHide(true);
}

void TutorialButtonPulseReceiver::Pause() {
  isLocked = true;
  if (SnailAnimController* anim = MySnailAnimController.get()) {
    anim->isLocked = true;
    anim->PauseAll();
  }
}

}  // namespace snail
