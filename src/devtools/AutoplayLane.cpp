// The autoplay demo's levels for both computer players.
#include "devtools/AutoplayLane.h"

#include <algorithm>

#include "ai/AIController.h"
#include "platform/core/Random.h"
#include "race/gameManager.h"

namespace snail {

void AutoplayLane::Awake() {
  const float chosen = level ? *level : (controller ? controller->DiffLevel : 1.0f);
  // Two players of one level are clones: they reach for a pickup in the same frame, and the lane
  // updated first takes every one. Each gets its own level near the chosen one instead.
  const float centre = std::clamp(chosen, 1 + kLevelSpread, 10 - kLevelSpread);
  auto near = [centre] { return centre + Random::Range(-kLevelSpread, kLevelSpread); };
  if (laneZero) laneZero->SetDifficulty(near());
  if (laneOne) laneOne->SetDifficulty(near());
}

}  // namespace snail
