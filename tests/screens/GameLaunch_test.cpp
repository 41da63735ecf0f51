// How a game starts: its first screen finds what it needs when it loads, and the ads a program
// chooses go over the data directory's settings.
#include <gtest/gtest.h>

#include <fstream>

#include "ads/AdSettings.h"
#include "platform/ads/AdService.h"
#include "platform/storage/SettingsStore.h"
#include "profiles/PrefsManager.h"
#include "screens/GameLaunch.h"
#include "screens/ScreenTable.h"
#include "support/TempDir.h"

namespace snail::test {
namespace {

LaunchOptions GameIn(const TempDir& data) {
  LaunchOptions options;
  options.engine.dataDir = data.path();
  options.engine.echoLog = false;
  options.screens = RegisterScreens;
  return options;
}

TEST(GameLaunch, TheFirstScreenFindsWhatItNeedsWhenItLoads) {
  struct Case {
    FirstScreen first;
    bool volumesWritten;  // the splash screen writes them itself, on its first frame
    int profiles;         // made for a race's people and for the win screen's winner
    int players;          // set by a race only
  };
  const Case cases[] = {
      {{.number = kSplashScreen}, false, 0, 0},
      {{.number = kHomeScreen}, true, 0, 0},
      {{.number = kHomeScreen, .showAd = true}, true, 0, 0},
      {{.number = kRaceScreen, .players = 2}, true, 2, 2},
      {{.number = kWinScreen}, true, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first.number);
    TempDir data;
    LaunchOptions options = GameIn(data);
    options.ads = AdChoice{};  // house ads: one shows over the first screen only when asked to
    GameLaunch launch(options);
    launch.Start(c.first);
    EXPECT_EQ(launch.engine().screens().activeScreenNumber(), c.first.number);
    EXPECT_EQ(Settings::HasKey(PrefsManager::kSFXVolumeKey), c.volumesWritten);
    EXPECT_EQ(Settings::HasKey(PrefsManager::kMusicVolumeKey), c.volumesWritten);
    EXPECT_EQ(PrefsManager::playerProfileList.Count(), c.profiles);
    EXPECT_EQ(PrefsManager::NumberOfPlayers, c.players);
    const AdService* ads = launch.engine().FindSystem<AdService>();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->isShowing(), c.first.showAd);
  }
}

TEST(GameLaunch, AProgramsAdChoiceGoesOverTheDataDirectorysAndWithoutOneThereIsNoAdService) {
  TempDir data;
  std::ofstream(data.path() / AdSettings::kFileName) << R"({"service": "house", "game_id": "file", "test_mode": true})";
  {
    LaunchOptions options = GameIn(data);
    options.ads = AdChoice{.service = "none", .gameId = "given", .testMode = false};
    GameLaunch launch(options);
    const AdSettings& settings = launch.engine().System<AdSettings>();
    EXPECT_EQ(settings.service, AdSettings::Service::None);
    EXPECT_EQ(settings.gameId, "given");
    EXPECT_FALSE(settings.testMode);
    EXPECT_NE(launch.engine().FindSystem<AdService>(), nullptr);
  }
  {
    LaunchOptions options = GameIn(data);
    options.ads = AdChoice{};
    GameLaunch launch(options);
    EXPECT_EQ(launch.engine().System<AdSettings>().gameId, "file");
    EXPECT_NE(launch.engine().FindSystem<AdService>(), nullptr);
  }
  GameLaunch none(GameIn(data));
  EXPECT_EQ(none.engine().FindSystem<AdService>(), nullptr);
}

}  // namespace
}  // namespace snail::test
