// The snail's animation states and the clip sequences that play them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace snail {

enum class SnailAnimState : std::int32_t {
  Idle = 0,
  Forward = 1,
  Sneeze = 2,
  Fart = 3,
  Hide = 4,
  Unhide = 5,
  Panic = 6,
  Charging = 7,
  Breaking = 8,
};

// The sequence name of each state, by value. "forward " ends in a blank: the clip asset names its
// sequence so.
inline constexpr std::array<std::string_view, 9> kSnailAnimSequenceNames = {
    "idle", "forward ", "sneeze_01", "fart", "hide", "unhide", "panic", "charging", "break",
};

// The moves that return to the idle loop by themselves when their sequence has played out.
constexpr bool IsOneTimeMove(SnailAnimState state) {
  return state == SnailAnimState::Forward || state == SnailAnimState::Sneeze || state == SnailAnimState::Fart ||
         state == SnailAnimState::Panic || state == SnailAnimState::Breaking;
}

}  // namespace snail
