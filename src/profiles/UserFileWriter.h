// Turns the profile list into the bytes of a user file.
#pragma once

#include <string>

#include "profiles/ProfileList.h"

namespace snail {

class UserFileWriter {
 public:
  // The records in the order and with the object ids the game has always written them, so the
  // same list gives the same bytes.
  static std::string Write(const ProfileList& list);
};

}  // namespace snail
