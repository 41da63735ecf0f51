// The ad settings of the data directory: every key optional, a bad file logged and left for the
// defaults.
#include <gtest/gtest.h>

#include <fstream>

#include "ads/AdServices.h"
#include "ads/AdSettings.h"
#include "ads/HouseAdService.h"
#include "platform/ads/NoAdService.h"
#include "platform/core/Engine.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

// Checks what AdSettings makes of a settings file and which service InstallAdService then picks.
// Each table row writes its text into a game's data directory, constructs the settings from there
// and looks in the log for a complaint. The second test installs on two engines, one left at its
// defaults and one switched to None.
TEST(AdSettings, ReadsTheFileAndKeepsTheDefaultsForWhatItLacksOrGetsWrong) {
  struct Case {
    const char* file;  // null: no file
    AdSettings::Service service;
    const char* gameId;
    bool testMode;
    bool logged;
  };
  using S = AdSettings::Service;
  // One bad value discards the whole file: the row with an unknown service also gives game_id 77,
  // yet expects an empty id. A missing file gives the same defaults but logs nothing.
  for (const Case& c : {
           Case{nullptr, S::House, "", true, false},
           Case{R"({"service": "none", "game_id": "3311", "test_mode": false})", S::None, "3311", false, false},
           Case{R"({"game_id": "77"})", S::House, "77", true, false},
           Case{R"({"service": "unity", "game_id": "77"})", S::House, "", true, true},
           Case{R"({"test_mode": "no"})", S::House, "", true, true},
           Case{"not json", S::House, "", true, true},
       }) {
    SCOPED_TRACE(c.file ? c.file : "(no file)");
    HeadlessGame game;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // settings are read.
    if (c.file) std::ofstream(game.dataDir() / AdSettings::kFileName) << c.file;
    const AdSettings settings(game.dataDir());
    EXPECT_EQ(settings.service, c.service);
    EXPECT_EQ(settings.gameId, c.gameId);
    EXPECT_EQ(settings.testMode, c.testMode);
    EXPECT_EQ(game.log().HasPart("The ad settings"), c.logged);
  }
}

TEST(AdSettings, NameTheServiceTheGameInstalls) {
  HeadlessGame house;
  InstallAdService(house.engine());
  EXPECT_NE(dynamic_cast<HouseAdService*>(house.engine().FindSystem<AdService>()), nullptr);

  HeadlessGame none;
  // Has to be set before the install call, which chooses the service by it.
  none.engine().System<AdSettings>().service = AdSettings::Service::None;
  InstallAdService(none.engine());
  AdService* service = none.engine().FindSystem<AdService>();
  // ASSERT rather than EXPECT, because the lines below dereference the pointer.
  ASSERT_NE(dynamic_cast<NoAdService*>(service), nullptr);
  service->Initialize("", true);
  EXPECT_FALSE(service->IsReady());
  EXPECT_FALSE(service->GetPlacementContent("AfterWinning").has_value());
}

}  // namespace
}  // namespace snail::test
