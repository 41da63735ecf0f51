// The game's one table of screens: number, name and the builder of each layout.
#pragma once

#include "common/ScreenNumber.h"
#include "platform/core/ScreenManager.h"

namespace snail {

// Registers every screen of the game with its builder.
void RegisterScreens(ScreenManager& screens);

}  // namespace snail
