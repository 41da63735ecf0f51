// Sets the computer players' levels in the autoplay demo: on lane 0's slot, before its computer
// player, so both players are created with levels near the demo's.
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
  // Both players' level, each within kLevelSpread of it; empty: the level the race controller
  // computed.
  std::optional<float> level;
  static constexpr float kLevelSpread = 0.25f;

  // Runs after the race controller's creation (which computes the level and gives it to lane 1)
  // and before either computer player's.
  void Awake() override;
};

}  // namespace snail
