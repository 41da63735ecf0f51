// Whether the race on the race screen runs. The race controller and the finish line set it; the
// lanes' controls, hazards and the computer player read it. It outlives the screen.
#pragma once

#include "platform/core/Statics.h"

namespace snail {

class RaceState {
 public:
  static bool HasStarted() { return hasStarted_; }
  static void SetHasStarted(bool value) { hasStarted_ = value; }
  // True from the crossing until the win screen is loaded.
  static bool HasEnded() { return hasEnded_; }
  static void SetHasEnded(bool value) { hasEnded_ = value; }
  // Back to a fresh program's values (a new game in the same process).
  static void ResetStatics() { hasStarted_ = hasEnded_ = false; }
  static inline const bool registered_ = Statics::Register("RaceState", ResetStatics);

 private:
  // NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): named statics, reset by ResetStatics
  static inline bool hasStarted_ = false;
  static inline bool hasEnded_ = false;
  // NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)
};

}  // namespace snail
