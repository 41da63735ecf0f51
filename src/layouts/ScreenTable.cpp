// The game's one table of screens.
#include "layouts/ScreenTable.h"

#include "layouts/RaceScreen.h"

namespace snail {

void RegisterScreens(ScreenManager& screens) {
  // Screens whose layouts are not built yet load as empty screens.
  screens.Register(kSplashScreen, "Splash", {});
  screens.Register(kHomeScreen, "Home", {});
  screens.Register(kVersus2PScreen, "Versus2P", {});
  screens.Register(kVersus1PScreen, "Versus1P", {});
  screens.Register(kNewProfileScreen, "NewProfile", {});
  screens.Register(kRaceScreen, "Race", BuildRaceScreen);
  screens.Register(kWinScreen, "Win", {});
  screens.Register(kTutorialScreen, "Tutorial", {});
}

}  // namespace snail
