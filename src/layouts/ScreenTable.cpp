// The game's one table of screens.
#include "layouts/ScreenTable.h"

#include "layouts/MenuFrame.h"
#include "layouts/RaceScreen.h"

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
  screens.Register(kVersus2PScreen, "Versus2P", WithOverlay(nullptr));
  screens.Register(kVersus1PScreen, "Versus1P", WithOverlay(nullptr));
  screens.Register(kNewProfileScreen, "NewProfile", WithOverlay(nullptr));
  screens.Register(kRaceScreen, "Race", WithOverlay(BuildRaceScreen));
  screens.Register(kWinScreen, "Win", WithOverlay(nullptr));
  screens.Register(kTutorialScreen, "Tutorial", WithOverlay(nullptr));
}

}  // namespace snail
