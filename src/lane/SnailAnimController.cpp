// Plays the snail's clips by named sequence.
#include "lane/SnailAnimController.h"

#include "platform/anim/Clip.h"

namespace snail {

// Keeps a group of clips on one named sequence, chosen by the animation state. Update reads the
// first clip's frame and, when a one-time move reaches its end frame, goes back to the idle loop
// through AdjustAnimation.
SnailAnimController::SnailAnimController() {
  for (std::size_t i = 0; i < animStateStrings.size(); ++i)
    animStateStrings[i] = std::string(kSnailAnimSequenceNames[i]);
}

void SnailAnimController::Update() {
  if (isLocked) return;
  if (SnailClips.empty() || !SnailClips.front()) return;
  CurrentFrameNumber = SnailClips.front()->currentFrame();
  if (OneTimeAnimationEnded()) AdjustAnimation(SnailAnimState::Idle, true, 0);
}

bool SnailAnimController::OneTimeAnimationEnded() const {
  if (!IsOneTimeMove(currentAnimState)) return false;
  if (SnailClips.empty() || !SnailClips.front()) return false;
  return CurrentFrameNumber == SnailClips.front()->endFrame();
}

void SnailAnimController::AdjustAnimation(SnailAnimState myAnimState, bool isLoop, std::uint32_t StartFrame) {
  // Asking for the running state again does not restart it, so callers may repeat a request every
  // frame.
  if (myAnimState == currentAnimState) return;
  currentAnimState = myAnimState;
  const std::string& sequence = animStateStrings[static_cast<std::size_t>(myAnimState)];
  for (auto& ref : SnailClips) {
    Clip* clip = ref.get();
    if (!clip) continue;
    clip->SetSequence(sequence);
    clip->SetWrapMode(isLoop ? Clip::WrapMode::Loop : Clip::WrapMode::Once);
    // Zero means that no start frame was asked for: the clip plays on without a jump.
    if (StartFrame != 0)
      clip->GotoAndPlay(StartFrame);
    else
      clip->Play();
  }
}

void SnailAnimController::PauseAll() {
  for (auto& clip : SnailClips)
    if (clip) clip->Pause();
}

}  // namespace snail
