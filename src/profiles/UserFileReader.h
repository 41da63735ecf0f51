// Reads the bytes of a user file back into a profile list, or says why they are not one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "profiles/ProfileList.h"

namespace snail {

class UserFileReader {
 public:
  // Accepts every encoding of the list that the format allows for its records: object ids in any
  // order, forward references, objects written inline or by reference, a name shared between
  // profiles, an absent name, members in any order. Anything else (another root class, a
  // truncated or damaged file, a slot of the list that is not a profile) gives no list and an
  // `error` that says what and where. What is read is bounded by the input: no string, member
  // list or record count can exceed its size, so a hostile file costs at most time and memory
  // proportional to its length.
  static std::optional<ProfileList> Read(std::string_view bytes, std::string* error = nullptr);
};

}  // namespace snail
