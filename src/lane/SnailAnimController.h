// Plays the snail's clips by named sequence and returns it to its idle loop after a one-time move.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/SnailAnimState.h"
#include "platform/core/Component.h"

namespace snail {

class Clip;

class SnailAnimController : public Behaviour<SnailAnimController> {
 public:
  // Layout: the clips that play the snail's moves together (body, antenna, helmet); the first is
  // the reference for frame numbers.
  std::vector<Ref<Clip>> SnailClips;
  std::array<std::string, 9> animStateStrings;
  SnailAnimState currentAnimState = SnailAnimState::Idle;
  // The reference clip's frame, refreshed every frame while not locked.
  std::uint32_t CurrentFrameNumber = 0;
  // Set when the race ends: no more refreshing and no return to idle.
  bool isLocked = false;

  SnailAnimController();

  void Update() override;

  // Switches every clip to the state's sequence; the state already set is left running.
  void AdjustAnimation(SnailAnimState myAnimState, bool isLoop, std::uint32_t StartFrame);
  bool OneTimeAnimationEnded() const;
  void PauseAll();
};

}  // namespace snail
