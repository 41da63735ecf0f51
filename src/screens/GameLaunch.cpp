// The one start-up of a game.
#include "screens/GameLaunch.h"

#include "ads/AdServices.h"
#include "ads/AdSettings.h"
#include "profiles/PrefsManager.h"
#include "screens/GameStatics.h"
#include "screens/race/RaceScreenBuilder.h"
#include "screens/win/WinScreenBuilder.h"

namespace snail {

// Builds a game in a fixed order and then opens its first screen. The constructor resets the
// statics before the engine exists, so nothing set while building it is wiped, and lays the ad
// choices over the settings before the ad service is installed. Start comes after it, and prepares
// the profiles before loading.
GameLaunch::GameLaunch(const LaunchOptions& options) {
  ResetGameStatics();
  engine_ = std::make_unique<Engine>(options.engine);
  if (options.transports) options.transports(*engine_);
  if (options.screens) options.screens(engine_->screens());
  if (options.ads) {
    AdSettings& settings = engine_->System<AdSettings>();
    if (options.ads->service) AdSettings::ParseService(*options.ads->service, settings.service);
    if (options.ads->gameId) settings.gameId = *options.ads->gameId;
    if (options.ads->testMode) settings.testMode = *options.ads->testMode;
    InstallAdService(*engine_);
  }
  if (options.autoplay) AutoplayDemo::Install(*engine_, *options.autoplay);
}

void GameLaunch::Start(const FirstScreen& first) {
  if (first.number != kSplashScreen) PrefsManager::FirstRun();
  // Must precede LoadNow, because the race reads the player count and selected profiles as it
  // awakes.
  if (first.number == kRaceScreen) PrepareRaceFromCommandLine(first.players);
  if (first.number == kWinScreen) PrepareWinFromCommandLine();
  engine_->screens().LoadNow(first.number);
  if (first.showAd) ShowAdNow(*engine_);
}

}  // namespace snail
