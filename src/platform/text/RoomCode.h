// The letters and length of a room's code: the relay hands codes out, the phones show and type them.
#pragma once

#include <cstddef>
#include <string_view>

namespace snail {

struct RoomCode {
  // None of these looks like another letter or a digit, on a screen or read aloud.
  static constexpr std::string_view kLetters = "ACDEFHJKMNPRTWXY";
  static constexpr std::size_t kLength = 4;
};

}  // namespace snail
