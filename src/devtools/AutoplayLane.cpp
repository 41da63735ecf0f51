// The autoplay demo's levels for both computer players.
#include "devtools/AutoplayLane.h"

#include "ai/AIController.h"
#include "race/gameManager.h"

namespace snail {

void AutoplayLane::Awake() {
  const float chosen = level ? *level : (controller ? controller->DiffLevel : 1.0f);
  if (laneZero) laneZero->SetDifficulty(chosen);
  if (laneOne) laneOne->SetDifficulty(chosen);
}

void AutoplayLane::OnCloned(const CloneMap& map) {
  map.Remap(controller);
  map.Remap(laneZero);
  map.Remap(laneOne);
}

}  // namespace snail
