// The house ad over the versus screen after every second win: the close button comes after three
// seconds, nothing behind the card hears a touch, and the game behind stands still and silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ads/AdManager.h"
#include "ads/HouseAdService.h"
#include "common/ScreenNumber.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioOutput.h"
#include "platform/render/TextLabel.h"
#include "profiles/PrefsManager.h"
#include "screens/win/WinScene.h"
#include "support/screens/ScreenFlow.h"

namespace snail::test {
namespace {

class HouseAd : public ::testing::Test {
 protected:
  HouseAd() { AdManager::ResetStatics(); }
  ~HouseAd() override { AdManager::ResetStatics(); }

  // ANNA has just beaten the computer; the win screen opens and leaves after its ten seconds.
  void WinAndLeave() {
    PrefsManager::CurrentWinner = 0;
    PrefsManager::CurrentLoser = Profile::kComputerPlayerID;
    PrefsManager::PointsAdded = 1.5;
    game.screens().LoadNow(kWinScreen);
    ASSERT_TRUE(menu.ReachScreen(kVersus1PScreen, 60 * 11));
  }
  bool MusicPlays() {
    const auto& sources = audio.sources();
    return std::any_of(sources.begin(), sources.end(), [](AudioSource* s) { return s->isPlaying(); });
  }
  std::string Text(const char* name) {
    GameObject* object = menu.Find(name);
    return object ? object->GetComponent<TextLabel>()->text() : "(none)";
  }

  HeadlessGame game{MenuGameOptions()};
  HeadlessAudioOutput& audio = HeadlessAudioOutput::Install(game.engine());
  HouseAdService& ads = static_cast<HouseAdService&>(
      game.engine().InstallSystem<AdService>(std::make_unique<HouseAdService>(game.engine())));
  MenuDriver menu{game};
};

TEST_F(HouseAd, ShowsOverTheVersusScreenAfterTheSecondWinAndHoldsTheGameStillUntilClosed) {
  PrefsManager::playerProfileList.Add(Profile(std::string("ANNA"), 3, 0, 2500, 12));
  PrefsManager::SaveUserData();
  game.screens().LoadNow(kVersus1PScreen);
  game.Step(60);
  WinAndLeave();
  EXPECT_EQ(menu.Find(HouseAdService::kCardName), nullptr) << "the first win shows none";
  WinAndLeave();
  ASSERT_NE(menu.Find(HouseAdService::kCardName), nullptr);
  EXPECT_EQ(game.log().Count("Ad shown: placement default"), 1);
  EXPECT_EQ(Text("AdBannerText"), "ADVERTISEMENT");
  EXPECT_EQ(Text("AdTestText"), "TEST AD");

  // Behind the card the clock and the music stand still; the frame loop runs on.
  const double time = game.engine().clock().time;
  const std::int64_t frames = game.engine().clock().frameCount;
  game.Step(60);
  EXPECT_EQ(game.engine().clock().time, time);
  EXPECT_EQ(game.engine().clock().frameCount, frames + 60);
  EXPECT_FALSE(MusicPlays());

  // Touches on the places of the start button and the back button reach nothing behind the card.
  for (const char* behind : {"RaceButton", "BackButton"}) {
    SCOPED_TRACE(behind);
    GameObject* object = game.world().Find(behind);
    ASSERT_NE(object, nullptr);
    menu.Tap(menu.PlaceOf(behind));
  }
  menu.PressKey(Key::Escape);
  game.Step(10);
  EXPECT_EQ(menu.screen(), kVersus1PScreen);
  EXPECT_NE(menu.Find(HouseAdService::kCardName), nullptr);

  // Three seconds after it came, the close button; it was not there a moment before.
  EXPECT_EQ(menu.Find(HouseAdService::kCloseButtonName), nullptr);
  ASSERT_TRUE(game.StepUntil([&] { return menu.Find(HouseAdService::kCloseButtonName) != nullptr; }, 60 * 3));
  EXPECT_GE(game.engine().clock().frameCount - frames, 170);
  menu.Tap(HouseAdService::kCloseButtonName);
  EXPECT_EQ(menu.Find(HouseAdService::kCardName), nullptr);
  EXPECT_EQ(game.log().Count("Ad closed: placement default"), 1);
  EXPECT_GT(game.engine().clock().time, time);
  EXPECT_TRUE(MusicPlays());
  EXPECT_EQ(menu.screen(), kVersus1PScreen);
  // The versus screen hears touches again.
  game.Step(90);
  menu.Tap("RaceButton");
  EXPECT_TRUE(menu.ReachScreen(kRaceScreen, 60 * 2));
}

TEST_F(HouseAd, ThePostersTakeTurns) {
  game.screens().LoadNow(kHomeScreen);
  game.Step();
  ads.Initialize("", true);
  std::vector<std::string> headlines;
  for (int i = 0; i < 4; ++i) {
    ads.Show();
    game.Step();
    headlines.push_back(Text("AdHeadline"));
    ads.Close();
    game.Step();
  }
  EXPECT_EQ(headlines[0], "Race a friend on one phone!");
  EXPECT_NE(headlines[1], headlines[0]);
  EXPECT_NE(headlines[2], headlines[1]);
  EXPECT_EQ(headlines[3], headlines[0]);
  // A show while one is up is refused with a line, and the one up stays.
  ads.Show();
  ads.Show();
  EXPECT_TRUE(game.log().HasPart("Ad failed: placement default: another ad is showing"));
  EXPECT_TRUE(ads.isShowing());
}

TEST(WinSceneWithoutAds, StillLeavesForTheVersusScreenAfterTenSeconds) {
  AdManager::ResetStatics();
  HeadlessGame game;
  game.screens().Register(kVersus1PScreen, "Versus1P", [] {});
  PrefsManager::CurrentWinner = Profile::kComputerPlayerID;
  PrefsManager::CurrentLoser = 0;
  game.LoadBuiltScreen(kWinScreen, [] { CreateGameObject("WinScene").AddComponent<WinScene>(); });
  game.Step(60 * 10 - 5);
  EXPECT_EQ(game.screens().activeScreenNumber(), kWinScreen);
  game.Step(10);
  EXPECT_EQ(game.screens().activeScreenNumber(), kVersus1PScreen);
}

}  // namespace
}  // namespace snail::test
