// The back button and the back key: one step back from every screen, once per press, and the
// single overlay that survives every screen load.
#include <gtest/gtest.h>

#include <algorithm>
#include "common/ScreenNumber.h"

#include "lane/SnailController.h"
#include "platform/render/Sprite.h"
#include "profiles/PrefsManager.h"
#include "race/PlayerSlot.h"
#include "race/gameManager.h"
#include "screens/race/RaceScreenBuilder.h"
#include "screens/widgets/Persistent.h"
#include "support/screens/ScreenFlow.h"

namespace snail::test {
namespace {

class BackNavigation : public ScreenFlow {};

// One row of the table: the screen to load, the path flag to set by hand, and where a single press
// must lead.
struct BackCase {
  int from;
  bool is1p;
  int to;  // -1: the program quits
};

class BackFromEveryScreen : public ScreenFlow, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackFromEveryScreen, GoesOneStepBack) {
  const BackCase c = GetParam();
  PrefsManager::FirstRun();
  if (c.from == kRaceScreen) PrepareRaceFromCommandLine(1);
  // Set after the race is prepared and before the load, so the row's own value is in force when
  // the key is pressed.
  Persistent::is1p = c.is1p;
  game.screens().LoadNow(c.from);
  game.Step();
  PressKey(Key::Escape);
  if (c.to < 0) {
    EXPECT_TRUE(game.screens().quitRequested());
  } else {
    EXPECT_FALSE(game.screens().quitRequested());
    EXPECT_EQ(screen(), c.to);
  }
  // Shows that the press was handled even in the splash and win rows, where staying on the same
  // screen would look just like a key that was ignored.
  EXPECT_TRUE(game.log().Has(std::string("is1p? ") + (c.is1p ? "True" : "False")));
}

// The new profile and race screens appear twice, since their way back depends on is1p: true leads
// to the one-player versus screen, false to the two-player one.
INSTANTIATE_TEST_SUITE_P(
    Table, BackFromEveryScreen,
    ::testing::Values(BackCase{kNewProfileScreen, true, kVersus1PScreen},
                      BackCase{kNewProfileScreen, false, kVersus2PScreen}, BackCase{kRaceScreen, true, kVersus1PScreen},
                      BackCase{kRaceScreen, false, kVersus2PScreen}, BackCase{kVersus1PScreen, true, kHomeScreen},
                      BackCase{kVersus2PScreen, false, kHomeScreen}, BackCase{kTutorialScreen, false, kHomeScreen},
                      BackCase{kHomeScreen, false, -1}, BackCase{kSplashScreen, false, kSplashScreen},
                      BackCase{kWinScreen, false, kWinScreen}));

// If a held key repeated, 30 frames would be enough to go from the new profile screen to versus,
// then home, then out.
TEST_F(BackNavigation, TheBackKeyHeldForThirtyFramesStepsBackOnce) {
  game.screens().LoadNow(kNewProfileScreen);
  game.Step();
  PressKey(Key::Escape, 30);
  EXPECT_EQ(screen(), kVersus2PScreen) << "not on to home, nor out of the program";
  EXPECT_FALSE(game.screens().quitRequested());
  EXPECT_EQ(game.log().Count("is1p? False"), 1);
}

TEST_F(BackNavigation, TheOverlaysButtonShowsQuitOnHomeBackElsewhereAndNothingOnTheWinScreen) {
  PrefsManager::FirstRun();
  game.screens().LoadNow(kHomeScreen);
  game.Step();
  // This pointer is used across all the loads below, which works only because the overlay it
  // belongs to outlives them.
  Sprite* drawer = Find("BackButton")->GetComponent<Sprite>();
  ASSERT_NE(drawer, nullptr);
  const PicturePtr quit = drawer->picture();
  ASSERT_NE(quit, nullptr);

  game.screens().LoadNow(kVersus1PScreen);
  game.Step();
  EXPECT_NE(drawer->picture(), quit) << "the back picture away from home";
  EXPECT_NE(drawer->picture(), nullptr);
  EXPECT_EQ(FindObjectsOfType<Persistent>().size(), 1u) << "the screen's own copy removed itself";
  game.screens().LoadNow(kWinScreen);
  game.Step();
  EXPECT_EQ(drawer->picture(), nullptr);

  game.screens().LoadNow(kHomeScreen);
  game.Step();
  EXPECT_EQ(drawer->picture(), quit);
  Tap("BackButton");
  EXPECT_TRUE(game.screens().quitRequested()) << "the quit button on the home screen";
  // The count covers the whole test, so it also shows that none of the screen loads logged a step
  // back.
  EXPECT_EQ(game.log().Count("is1p? False"), 1) << "one press, one step";
}

TEST_F(BackNavigation, TheBackButtonOverTheRaceLeadsToTheVersusScreenOfThePath) {
  OpenOnePlayerRace();
  game.Step(200);  // the camera's opening move is over
  Tap("BackButton");
  EXPECT_EQ(screen(), kVersus1PScreen);
}

// The race has saved the winner's score at the finish, so leaving during the two seconds before
// the win screen keeps it.
TEST_F(BackNavigation, TheBackKeyInTheRacesEndWindowKeepsTheScore) {
  OpenOnePlayerRace();
  auto* race = FindObjectOfType<gameManager>();
  ASSERT_NE(race, nullptr);
  // The snails are moved only once the race is running; the opening gets up to 360 frames, six
  // seconds.
  ASSERT_TRUE(game.StepUntil([] { return RaceState::HasStarted(); }, 60 * 6));
  Transform& person = race->myPlayerSlots[0]->mySnail->transform();
  Transform& computer = race->myPlayerSlots[1]->mySnail->transform();
  const float line = race->FinishLineObject->transform().position().x;
  // Placed once and then left to run, so the gap at the finish is somewhat under 900; the check
  // for more than 500 leaves room for that.
  computer.SetPosition({line - 900, computer.position().y, 0});
  ASSERT_TRUE(game.StepUntil(
      [&] {
        // Brings the person to at least 300 short of the line, then on by 25 a frame: 275 short
        // after the first call, 250 after the second, at the line by the twelfth. The max keeps
        // the progress already made instead of pulling the snail back each frame.
        person.SetPosition({std::max(person.position().x, line - 300) + 25, person.position().y, 0});
        return RaceState::HasEnded();
      },
      120));
  // Half a second after the finish, well inside the two-second window.
  game.Step(30);
  PressKey(Key::Escape);
  EXPECT_EQ(screen(), kVersus1PScreen);
  // Loads the profiles again, so the score checked below is the stored one and not what the race
  // left in memory.
  PrefsManager::LoadUserData();
  const Profile* winner = PrefsManager::playerProfileList.At(PrefsManager::CurrentWinner);
  ASSERT_NE(winner, nullptr);
  EXPECT_GT(winner->PlayerScore, 500) << "the distance to the computer's snail was added and saved";
}

}  // namespace
}  // namespace snail::test
