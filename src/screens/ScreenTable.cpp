// The game's one table of screens.
#include "screens/ScreenTable.h"

#include <string>

#include "platform/core/Log.h"
#include "screens/home/HomeScreenBuilder.h"
#include "screens/kit/MenuFrame.h"
#include "screens/newprofile/NewProfileScreenBuilder.h"
#include "screens/race/RaceScreenBuilder.h"
#include "screens/room/RoomScreenBuilder.h"
#include "screens/room/RoomVersusScreenBuilder.h"
#include "screens/splash/SplashScreenBuilder.h"
#include "screens/tutorial/TutorialScreenBuilder.h"
#include "screens/versus/VersusScreenBuilder.h"
#include "screens/win/WinScreenBuilder.h"

namespace snail {

namespace {

// Registers a screen whose load writes one line "screen N NAME" and which carries the overlay (back
// button, back key, message line), so whichever screen the game starts on has one; later copies
// remove themselves. A screen without a layout yet is empty but for the overlay.
void Add(ScreenManager& screens, int number, const char* name, void (*build)()) {
  screens.Register(number, name, [number, name, build] {
    Log::Info("screen " + std::to_string(number) + " " + name);
    if (build) build();
    AddScreenOverlay();
  });
}

}  // namespace

void RegisterScreens(ScreenManager& screens) {
  Add(screens, kSplashScreen, "Splash", BuildSplashScreen);
  Add(screens, kHomeScreen, "Home", BuildHomeScreen);
  Add(screens, kVersus2PScreen, "Versus2P", BuildVersus2PScreen);
  Add(screens, kVersus1PScreen, "Versus1P", BuildVersus1PScreen);
  Add(screens, kNewProfileScreen, "NewProfile", BuildNewProfileScreen);
  Add(screens, kRaceScreen, "Race", BuildRaceScreen);
  Add(screens, kWinScreen, "Win", BuildWinScreen);
  Add(screens, kTutorialScreen, "Tutorial", BuildTutorialScreen);
  Add(screens, kRoomScreen, "Room", BuildRoomScreen);
  Add(screens, kRoomVersusScreen, "RoomVersus", BuildRoomVersusScreen);
}

}  // namespace snail
