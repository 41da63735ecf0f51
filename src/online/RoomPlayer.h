// One phone's player as the other phone of a room shows it and races it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace snail {

struct RoomPlayer {
  std::string name;
  std::int32_t color = 0;  // an index 0 … 7 into SnailColorType
  bool ready = false;
  // The profile's score: both phones lay the field from both players' scores.
  float score = 0;
  bool operator==(const RoomPlayer&) const = default;
};

// Both players by lane: the host's (seat 0) in lane 0, the guest's in lane 1.
using RoomPlayers = std::array<RoomPlayer, 2>;

}  // namespace snail
