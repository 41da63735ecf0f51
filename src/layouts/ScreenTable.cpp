// The game's one table of screens.
#include "layouts/ScreenTable.h"

#include "layouts/MenuFrame.h"
#include "layouts/NewProfileScreen.h"
#include "layouts/RaceScreen.h"
#include "layouts/VersusScreen.h"
#include "layouts/WinScreen.h"

namespace snail {

namespace {
// Every screen carries the overlay (back button, back key, message line), so whichever screen the
// game starts on has one; later copies remove themselves.
ScreenManager::Builder WithOverlay(void (*build)()) {
  return [build] {
    if (build) build();
    AddScreenOverlay();
  };
}
}  // namespace

void RegisterScreens(ScreenManager& screens) {
  // Screens whose layouts are not built yet load as empty screens with the overlay.
  screens.Register(kSplashScreen, "Splash", WithOverlay(nullptr));
  screens.Register(kHomeScreen, "Home", WithOverlay(nullptr));
  screens.Register(kVersus2PScreen, "Versus2P", WithOverlay(BuildVersus2PScreen));
  screens.Register(kVersus1PScreen, "Versus1P", WithOverlay(BuildVersus1PScreen));
  screens.Register(kNewProfileScreen, "NewProfile", WithOverlay(BuildNewProfileScreen));
  screens.Register(kRaceScreen, "Race", WithOverlay(BuildRaceScreen));
  screens.Register(kWinScreen, "Win", WithOverlay(BuildWinScreen));
  screens.Register(kTutorialScreen, "Tutorial", WithOverlay(nullptr));
}

}  // namespace snail
