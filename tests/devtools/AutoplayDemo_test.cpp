// The autoplay demo: the computer plays both lanes, race after race, a line for each.
#include <gtest/gtest.h>

#include <regex>

#include "ai/AIController.h"
#include "devtools/AutoplayDemo.h"
#include "devtools/AutoplayLane.h"
#include "profiles/PrefsManager.h"
#include "race/PlayerSlot.h"
#include "race/gameManager.h"
#include "screens/ScreenTable.h"
#include "screens/race/RaceScreenBuilder.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

// The demo on a race started from the command line, against the computer, with an empty user file.
AutoplayDemo& StartDemo(HeadlessGame& game, AutoplayDemo::Options options) {
  auto& demo = game.engine().InstallSystem(std::make_unique<AutoplayDemo>(game.engine(), std::move(options)));
  PrefsManager::playerProfileList = ProfileList();
  PrefsManager::SelectedProfile = {0, 1};
  gameManager::SetHasStarted(false);
  gameManager::SetHasEnded(false);
  PrepareRaceFromCommandLine(1);
  game.screens().LoadNow(kRaceScreen);
  return demo;
}

TEST(AutoplayDemo, PlaysWholeRacesWithTheComputerOnBothLanesAndPrintsALineForEach) {
  std::vector<std::string> printed;  // outlives the game, which prints into it
  HeadlessGame game({.seed = 3, .registerScreens = RegisterScreens});
  AutoplayDemo::Options options;
  options.races = 2;
  options.difficulty = 10;
  options.print = [&](const std::string& line) { printed.push_back(line); };
  AutoplayDemo& demo = StartDemo(game, options);

  // Lane 0 keeps its person's profile; a computer player plays its controls.
  auto* controller = FindObjectOfType<gameManager>();
  ASSERT_NE(controller, nullptr);
  PlayerSlot& lane0 = *controller->myPlayerSlots[0];
  EXPECT_FALSE(lane0.isAI);
  EXPECT_EQ(lane0.MyProfile->PlayerID, 0);
  std::vector<float> levels;
  for (const auto& slot : controller->myPlayerSlots) {
    auto* ai = slot->GetComponent<AIController>();
    ASSERT_NE(ai, nullptr);
    EXPECT_TRUE(ai->enabled());
    EXPECT_GE(ai->DifficultyLevel, 10 - AutoplayLane::kLevelSpread);
    EXPECT_LE(ai->DifficultyLevel, 10);
    EXPECT_FLOAT_EQ(ai->TapInterval, AIController::TapIntervalFor(ai->DifficultyLevel));
    levels.push_back(ai->DifficultyLevel);
  }
  EXPECT_NE(levels[0], levels[1]) << "two players of one level tie on every pickup";

  // The first race's end is scored and saved as in a real race (a computer win changes nothing).
  auto savedScore = [] {
    PrefsManager::LoadUserData();
    return PrefsManager::playerProfileList.At(0)->PlayerScore;
  };
  ASSERT_TRUE(game.StepUntil([&] { return !demo.records().empty(); }, 60 * 60 * 2));
  game.Step(60);  // the end sequence saves in the frame of the crossing; the demo waits longer
  const auto& first = demo.records().front();
  EXPECT_NEAR(savedScore(), first.winner == 0 ? first.distance : 0, 2);

  ASSERT_TRUE(game.StepUntil([&] { return demo.finished(); }, 60 * 60 * 2));
  EXPECT_TRUE(game.screens().quitRequested());
  ASSERT_EQ(printed.size(), 3u);
  const std::regex line(
      R"(race=(\d+) winner=([01]) seconds=[0-9.]+ distance=\d+ falcon_attacks=\d+ barriers_broken=\d+ bonuses=\d+)");
  for (int i = 0; i < 2; ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(printed[static_cast<std::size_t>(i)], m, line))
        << printed[static_cast<std::size_t>(i)];
    EXPECT_EQ(m[1], std::to_string(i + 1));
  }
  EXPECT_EQ(printed[2].rfind("summary races=2 ", 0), 0u) << printed[2];
  EXPECT_NE(printed[2].find(" seconds_median="), std::string::npos) << printed[2];
  EXPECT_EQ(printed[2].substr(printed[2].rfind(' ')), " not_first_across=0") << printed[2];
  for (const auto& r : demo.records()) {
    EXPECT_EQ(r.firstAcross, r.winner) << "the demo's own watch of the line agrees with the race";
    EXPECT_GT(r.seconds, 10);
    EXPECT_GE(r.barriersBroken, 1);  // the winner cannot cross without breaking its barrier
  }
  // Every race started from the person's own score, and the demo leaves it as it found it.
  EXPECT_EQ(savedScore(), 0);
}

// Identical players reach for each pickup in the same frame and the first lane took them all: it
// won 18 of 20 races. Now both lanes win their share.
TEST(AutoplayDemo, NeitherLaneWinsByItsPlaceAlone) {
  HeadlessGame game({.seed = 11, .registerScreens = RegisterScreens});
  AutoplayDemo::Options options;
  options.races = 16;
  options.difficulty = 9.5f;
  options.print = [](const std::string&) {};
  AutoplayDemo& demo = StartDemo(game, options);
  ASSERT_TRUE(game.StepUntil([&] { return demo.finished(); }, 60 * 60 * 30));
  int laneZeroWins = 0;
  for (const auto& r : demo.records()) laneZeroWins += r.winner == 0 ? 1 : 0;
  EXPECT_GE(laneZeroWins, 4);
  EXPECT_LE(laneZeroWins, 12);
}

}  // namespace
}  // namespace snail::test
