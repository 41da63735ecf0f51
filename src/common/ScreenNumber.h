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
  kRoomScreen = 8,        // two phones find each other: HOST or JOIN
  kRoomVersusScreen = 9,  // two phones each pick their own profile
};

}  // namespace snail
