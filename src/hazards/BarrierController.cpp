// Placing the barriers of both lanes.
#include "hazards/BarrierController.h"

#include <algorithm>
#include <cmath>

#include "lane/Lane.h"
#include "lane/SnailController.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/core/Mathf.h"

namespace snail {

// Spreads copies of the barrier template along both lanes when the race starts. The count comes
// from each player's own score, but the course length is measured once from lane 0's snail. The
// square root makes the count climb fast at low scores: 125000 of 500000 is 0.25, its root 0.5,
// and halfway from 1 to 7 gives 4 barriers. Negative scores count as 0, which keeps the root
// defined.
std::int32_t BarrierController::BarrierCountFor(float profileScore) {
  const float t = Mathf::Clamp01(std::sqrt(std::max(0.0f, profileScore) / kTopScore));
  const auto n = static_cast<std::int32_t>(std::floor(Mathf::Lerp(kMinBarriers, kMaxBarriers, t)));
  return std::clamp(n, kMinBarriers, kMaxBarriers);
}

void BarrierController::CreateBarriers() {
  Lane* laneZero = playerSlots[0].get();
  if (!Barrier || !FinishLine || !laneZero || !laneZero->mySnail) {
    Log::Error("BarrierController: the layout lacks the barrier, the finish line or lane 0's snail");
    return;
  }
  // One length for both lanes, measured from lane 0's snail.
  const float finishX = FinishLine->transform().position().x;
  const float startX = laneZero->mySnail->transform().position().x;
  const float length = finishX - startX - kClearStart;

  for (int i = 0; i < 2; ++i) {
    Lane* slot = playerSlots[static_cast<std::size_t>(i)].get();
    // A lane without a snail or profile is passed over, and its entry in BarriersToCreate keeps
    // its old value.
    if (!slot || !slot->mySnail || !slot->MyProfile) continue;
    const std::int32_t n = BarrierCountFor(slot->MyProfile->PlayerScore);
    BarriersToCreate[static_cast<std::size_t>(i)] = n;
    const Vector3 snail = slot->mySnail->transform().position();
    for (std::int32_t j = 1; j <= n; ++j) {
      // One barrier at a random place in each of n equal sections.
      const float from = length * static_cast<float>(j - 1) / static_cast<float>(n);
      const float to = length * static_cast<float>(j) / static_cast<float>(n);
      // With a length of 8000 and 4 barriers, the second one gets an offset between 2000 and 4000.
      const float offset = Random::Range(from, to);
      GameObject& copy =
          Instantiate(*Barrier, {snail.x + kClearStart + offset, snail.y - kLaneDrop * static_cast<float>(i), 0},
                      {0, 0, 0}, &slot->transform());
      // Lane 1's copies keep the drawing order of the template.
      if (i != 0) continue;
      for (Clip* clip : copy.GetComponentsInChildren<Clip>(true)) {
        clip->SetSortingLayer(kLaneZeroLayer);
        clip->SetSortingOrder(kLaneZeroOrder);
        clip->Reload();
      }
    }
  }
}

}  // namespace snail
