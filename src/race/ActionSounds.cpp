// Plays the lane actions' sounds as each action begins.
#include "race/ActionSounds.h"

#include "audio/RaceAudio.h"
#include "controls/ButtonController.h"
#include "controls/ButtonPulseReceiver.h"
#include "lane/RaceState.h"
#include "lane/SnailAnimController.h"
#include "lane/SnailController.h"
#include "platform/anim/Clip.h"
#include "race/PlayerSlot.h"

namespace snail {

// Compares the lane's present state with what the previous call stored, and plays a sound only
// where the two differ. A missing slot or snail ends the call with the stored state untouched; a
// missing button, receiver or animation controller counts as not pressed, not held or Idle. The
// stored values are refreshed even after the race has ended.
void ActionSounds::LateUpdate() {
  using Sound = SoundPlayer::ActionSound;
  const PlayerSlot* slot = MyPlayerSlot.get();
  SnailController* snail = slot ? slot->mySnail.get() : nullptr;
  if (!snail) return;
  const ButtonController* button = slot->MyButtonController.get();
  const Clip* look = button ? button->myClipMovieClip.get() : nullptr;
  const auto* receiver = snail->GetComponent<ButtonPulseReceiver>();
  const auto* anim = snail->GetComponent<SnailAnimController>();

  const bool pressedLook = look && look->currentFrame() == ButtonController::kPressedFrame;
  const bool held = receiver && receiver->isPressed;
  const SnailAnimState state = anim ? anim->currentAnimState : SnailAnimState::Idle;
  const bool facingBarrier = snail->isFacingBarrier;
  if (held && state == SnailAnimState::Charging) charged_ = true;

  if (!RaceState::HasEnded()) {
    const bool person = !slot->isAI;
    auto play = [](Sound sound) { RaceAudio::Action(sound); };
    if (person && pressedLook && !pressedLook_) play(Sound::Tap);
    if (person && !held && held_ && charged_) play(Sound::Release);
    if (state != state_) {
      if (person && state == SnailAnimState::Charging) play(Sound::Charge);
      if (person && state == SnailAnimState::Breaking) play(Sound::SuperPush);
      if (person && state == SnailAnimState::Hide) play(Sound::Hide);
      if (state == SnailAnimState::Panic) play(Sound::FalconDive);
    }
    if (facingBarrier && !facingBarrier_) play(Sound::BarrierHit);
  }
  // Must come after the release test, which needs the flag on the very frame the hold ends: held
  // with Charging sets it, the next frame without the hold plays Release, and then it is cleared.
  // A hold that never reached Charging gives no release sound.
  if (!held) charged_ = false;
  pressedLook_ = pressedLook;
  held_ = held;
  state_ = state;
  facingBarrier_ = facingBarrier;
}

}  // namespace snail
