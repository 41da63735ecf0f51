// Which side a profile is being made for, shared by the versus and new profile screens across loads.
#pragma once

#include "platform/core/Statics.h"

#include <cstdint>

namespace snail {

struct SelectedProfiles {
  // Set while the player is away on the new profile screen making a profile for one side.
  // NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): named statics, reset by ResetStatics
  static inline bool CurrentlyCreatingProfile = false;
  // The side (0 or 1) the profile is being made for.
  static inline std::int32_t CurrentlyCreatingSlot = 0;
  // NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)
  // Back to a fresh program's values (a new game in the same process).
  static void ResetStatics() {
    CurrentlyCreatingProfile = false;
    CurrentlyCreatingSlot = 0;
  }
  static inline const bool registered_ = Statics::Register("SelectedProfiles", ResetStatics);
};

}  // namespace snail
