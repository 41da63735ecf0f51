// One player's lasting record on this device: name, snail colour, number, score and global rank.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace snail {

class Profile {
 public:
  // The number that stands for the computer opponent wherever a profile number is expected.
  static constexpr std::int32_t kComputerPlayerID = 999999999;

  // Absent only in a user file that says so; the game always gives a name.
  std::optional<std::string> PlayerProfileName;
  // An index 0 … 7 into SnailColorType.
  std::int32_t SnailColorIndexNumber = 0;
  // The profile's position in the profile list.
  std::int32_t PlayerID = 0;
  // In the race's distance units; screens show it divided by 1000.
  float PlayerScore = 0;
  // The rank the score server last reported; 0 until then.
  std::int32_t GlobalRank = 0;

  Profile() = default;
  Profile(std::optional<std::string> name, std::int32_t colorIndex, std::int32_t playerID, float score = 0,
          std::int32_t rank = 0)
      : PlayerProfileName(std::move(name)),
        SnailColorIndexNumber(colorIndex),
        PlayerID(playerID),
        PlayerScore(score),
        GlobalRank(rank) {}

  // The name to show and compare; empty when absent.
  const std::string& Name() const;

  // "Profile Name: ANNA Color: Red ID: 0"
  std::string ToString() const;
  // Profiles are the same player exactly when their numbers are equal; names and scores do not count.
  bool Equals(const Profile* other) const { return other != nullptr && other->PlayerID == PlayerID; }
  // Every field equal (files and tests compare whole records).
  bool SameRecord(const Profile& other) const;
};

}  // namespace snail
