// Places each lane's barriers at the start of the race: more for better players, one in each equal
// section of the course.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Component.h"

namespace snail {

class Lane;

class BarrierController : public Behaviour<BarrierController> {
 public:
  // The first barrier lies at least this far (world units) ahead of the snail's start.
  static constexpr float kClearStart = 2000;
  // Lane i's barriers lie this much lower than its snail, times i.
  static constexpr float kLaneDrop = 150;
  // A profile with this score or more gets the most barriers.
  static constexpr float kTopScore = 500000;
  static constexpr int kMinBarriers = 1;
  static constexpr int kMaxBarriers = 7;
  // Lane 0's barriers are drawn on this sprite layer and order.
  static constexpr const char* kLaneZeroLayer = "Default";
  static constexpr int kLaneZeroOrder = 2;

  Ref<GameObject> Barrier;               // layout: the template to copy
  std::array<Ref<Lane>, 2> playerSlots;  // layout: lane 0 first
  Ref<GameObject> FinishLine;            // layout
  // The number of barriers placed in each lane.
  std::array<std::int32_t, 2> BarriersToCreate{};

  void Start() override { CreateBarriers(); }

  void CreateBarriers();

  // ⌊lerp(1, 7, √(score / 500000))⌋ with the fraction clamped to 0 … 1, clamped to 1 … 7.
  static std::int32_t BarrierCountFor(float profileScore);
};

}  // namespace snail
