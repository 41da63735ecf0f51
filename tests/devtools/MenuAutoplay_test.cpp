// The computer works the menus from a fresh install to the races and back to the versus screen.
#include <gtest/gtest.h>

#include "common/ScreenNumber.h"
#include "devtools/AutoplayDemo.h"
#include "devtools/MenuAutoplay.h"
#include "profiles/PrefsManager.h"
#include "race/gameManager.h"
#include "screens/ScreenTable.h"
#include "support/HeadlessGame.h"
#include "support/profiles/ProfileState.h"

namespace snail::test {
namespace {

TEST(MenuAutoplay, AFreshInstallGoesThroughEveryScreenOfTheLoopToTheRacesAndEndsOnTheVersusScreen) {
  ResetProfileState();
  gameManager::SetHasStarted(false);
  gameManager::SetHasEnded(false);
  std::vector<std::string> printed;  // outlives the game, which prints into it
  HeadlessGame game({.seed = 5, .registerScreens = RegisterScreens});
  AutoplayDemo::Options options;
  options.races = 2;
  options.difficulty = 10;  // quick races
  options.menus = true;
  options.print = [&](const std::string& line) { printed.push_back(line); };
  auto& races = game.engine().InstallSystem(std::make_unique<AutoplayDemo>(game.engine(), options));
  auto& menus = game.engine().InstallSystem(std::make_unique<MenuAutoplay>(game.engine(), races));
  game.screens().LoadNow(kSplashScreen);
  ASSERT_TRUE(game.StepUntil([&] { return game.screens().quitRequested(); }, 60 * 60 * 8));

  // Home offers PLAY until the tutorial is passed; one player with no profile makes one first.
  EXPECT_EQ(menus.screensSeen(), (std::vector<int>{0, 1, 7, 1, 3, 4, 3, 5, 6, 3, 5, 6, 3}));
  EXPECT_EQ(races.records().size(), 2u);
  ASSERT_EQ(PrefsManager::playerProfileList.Count(), 1);
  EXPECT_EQ(PrefsManager::playerProfileList.At(0)->Name(), "AUTOPLAY") << "typed on the new profile screen";
  EXPECT_TRUE(PrefsManager::GetTutorialPassed());
  // The tutorial was played through, every loop passed by a touch, not skipped.
  EXPECT_TRUE(game.log().Has("passed condition 23"));
  EXPECT_EQ(game.log().Count("commencing ending sequence"), 1);
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed.back().rfind("summary races=2", 0), 0u) << printed.back();
}

}  // namespace
}  // namespace snail::test
