// The game's one table of screens: number, name and the builder of each layout.
#pragma once

#include "platform/core/ScreenManager.h"

namespace snail {

enum ScreenNumber : int {
  kSplashScreen = 0,
  kHomeScreen = 1,
  kVersus2PScreen = 2,
  kVersus1PScreen = 3,
  kNewProfileScreen = 4,
  kRaceScreen = 5,
  kWinScreen = 6,
  kTutorialScreen = 7,
};

// Registers every screen of the game with its builder.
void RegisterScreens(ScreenManager& screens);

}  // namespace snail
