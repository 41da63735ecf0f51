// One player's lasting record on this device.
#include "profiles/Profile.h"

#include <cstdint>
#include <cstring>

namespace snail {

const std::string& Profile::Name() const {
  static const std::string kNone;
  return PlayerProfileName ? *PlayerProfileName : kNone;
}

std::string Profile::ToString() const {
  // The names of SnailColorType, by index.
  static constexpr const char* kColorNames[] = {"Teal", "Pink", "Orange", "Red", "Blue", "Green", "Yellow", "Purple"};
  const std::string color = SnailColorIndexNumber >= 0 && SnailColorIndexNumber < 8
                                ? kColorNames[SnailColorIndexNumber]
                                : std::to_string(SnailColorIndexNumber);
  return "Profile Name: " + Name() + " Color: " + color + " ID: " + std::to_string(PlayerID);
}

bool Profile::SameRecord(const Profile& other) const {
  // Scores compare by their bits, so a NaN read from a file still equals itself. (memcpy, not
  // std::bit_cast: the browser build's standard library has none.)
  static_assert(sizeof PlayerScore == sizeof(std::uint32_t));
  auto bits = [](float score) {
    std::uint32_t out = 0;
    std::memcpy(&out, &score, sizeof out);
    return out;
  };
  return PlayerProfileName == other.PlayerProfileName && SnailColorIndexNumber == other.SnailColorIndexNumber &&
         PlayerID == other.PlayerID && bits(PlayerScore) == bits(other.PlayerScore) && GlobalRank == other.GlobalRank;
}

}  // namespace snail
