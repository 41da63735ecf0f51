// The game's screens by number, as every subsystem names them (the table of builders is screens/ScreenTable).
#pragma once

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

}  // namespace snail
