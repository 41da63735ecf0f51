// Makes a lane's actions heard: a tap, a charge and its release, the super push, hiding, and what
// befalls the snail (the falcon's strike, a barrier in the way).
#pragma once

#include "common/SnailAnimState.h"
#include "platform/core/Component.h"

namespace snail {

class PlayerSlot;

// Watches its lane after every frame's work and plays each action's little sound once, as it
// begins: the tap button's pressed look, the snail's charging, breaking, hiding and panic moves,
// the finger lifted after a charge, a barrier reached. What the lane's person does is heard only
// from a person's lane (the computer's taps would drown one's own); what befalls a snail is heard
// from both. Nothing sounds once the race has ended.
class ActionSounds : public Behaviour<ActionSounds> {
 public:
  Ref<PlayerSlot> MyPlayerSlot;  // layout

  void LateUpdate() override;

 private:
  bool pressedLook_ = false;
  bool held_ = false;
  bool charged_ = false;  // the hold reached the charge since it began
  bool facingBarrier_ = false;
  SnailAnimState state_ = SnailAnimState::Idle;
};

}  // namespace snail
