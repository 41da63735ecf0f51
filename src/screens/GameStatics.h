// The game's state that outlives screens, back to a fresh program's values in one call.
#pragma once

namespace snail {

// Called as a new game starts (the program, each test's game), so nothing from an earlier game in
// the same process leaks into it: race flags, the pickup flag, the profile list and selection, the
// last race's result, the profile creation state, the long-lived singletons' registrations and the
// menus' cache of buttons. Every class that keeps such state in statics has its own ResetStatics()
// and registers it beside it (platform/core/Statics.h).
void ResetGameStatics();

}  // namespace snail
