// Sets the computer players' level in the autoplay demo: on lane 0's slot, before its computer
// player, so both players are created with the demo's level.
#pragma once

#include <optional>

#include "platform/core/Component.h"

namespace snail {

class AIController;
class gameManager;

class AutoplayLane : public Behaviour<AutoplayLane> {
 public:
  Ref<gameManager> controller;
  Ref<AIController> laneZero;  // the computer player the demo puts on lane 0
  Ref<AIController> laneOne;   // the race's own computer player
  // Both players' level; empty: lane 0 takes the level the race controller computed (lane 1 has it).
  std::optional<float> level;

  // Runs after the race controller's creation (which computes the level and gives it to lane 1)
  // and before either computer player's.
  void Awake() override;

  void OnCloned(const CloneMap& map) override;
};

}  // namespace snail
