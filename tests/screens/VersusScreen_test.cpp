// The versus screens as players use them: profiles per side, arrows, swap, start, new profiles.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Time.h"
#include "platform/storage/SettingsStore.h"
#include "screens/versus/SnailSelector.h"
#include "screens/versus/VSManager.h"
#include "screens/versus/VersusScreenBuilder.h"
#include "support/screens/ScreenFlow.h"

namespace snail::test {
namespace {

class VersusScreen : public ScreenFlow {
 protected:
  SnailSelector& side(int i) {
    auto* manager = FindObjectOfType<VSManager>();
    EXPECT_NE(manager, nullptr);
    return *manager->SnailSelectors.at(static_cast<std::size_t>(i));
  }
  std::string shownName(int i) { return side(i).SnailText->text(); }
};

// Two people and 0 … 3 profiles: who can race, and what each side shows.
TEST_F(VersusScreen, TwoPlayersNeedTwoProfilesToRace) {
  struct Case {
    int profiles;
    bool raceShown;
    bool side1Shown;
  };
  for (const Case c : {Case{0, false, false}, Case{1, false, false}, Case{2, true, true}, Case{3, true, true}}) {
    SCOPED_TRACE(c.profiles);
    std::vector<std::string> names;
    for (int i = 0; i < c.profiles; ++i) names.push_back("P" + std::to_string(i));
    SaveProfiles(names);
    PrefsManager::SelectedProfile = {0, 0};
    Open(kVersus2PScreen);
    EXPECT_EQ(side(0).isShowingSnail(), c.profiles > 0);
    EXPECT_EQ(side(1).isShowingSnail(), c.side1Shown);
    EXPECT_EQ(Find("RaceButton") != nullptr, c.raceShown);
    EXPECT_EQ(Find("SwapButton") != nullptr, c.raceShown);
    if (c.profiles >= 2) {
      // Stored 0 and 0: the sides are kept apart.
      EXPECT_EQ(shownName(0), "P0");
      EXPECT_EQ(shownName(1), "P1");
    }
    // Refused without a profile for each side: a touch where the start button stands does nothing.
    TapAt(VersusLayout::kRaceAt);
    game.Step();
    EXPECT_EQ(screen(), c.raceShown ? kRaceScreen : kVersus2PScreen);
  }
}

TEST_F(VersusScreen, ArrowsSkipTheOtherSideAndWrapWithThreeProfiles) {
  SaveProfiles({"ANNA", "BEN", "CARL"});
  PrefsManager::SelectedProfile = {0, 1};
  Open(kVersus2PScreen);
  Tap("ArrowRight");  // side 0's: 0 → (1 is the other side's) → 2
  EXPECT_EQ(side(0).CurrentPlayerNumber, 2);
  EXPECT_EQ(PrefsManager::SelectedProfile[0], 2);
  Tap("ArrowRight");  // 2 → wraps to 0
  EXPECT_EQ(side(0).CurrentPlayerNumber, 0);
  Tap("ArrowLeft");  // 0 → 2
  EXPECT_EQ(side(0).CurrentPlayerNumber, 2);
  EXPECT_EQ(shownName(0), "CARL");
  EXPECT_EQ(shownName(1), "BEN");
  EXPECT_EQ(audio.StartsOf("TriangleClick").size(), 3u);
}

TEST_F(VersusScreen, WithTwoProfilesTheArrowsRefuseAndSwapExchangesTheSides) {
  SaveProfiles({"ANNA", "BEN"});
  PrefsManager::SelectedProfile = {0, 1};
  Open(kVersus2PScreen);
  Tap("ArrowRight");
  EXPECT_EQ(side(0).CurrentPlayerNumber, 0);
  EXPECT_EQ(audio.StartsOf("FailedClick").size(), 1u);

  Tap("SwapButton");
  EXPECT_EQ(shownName(0), "BEN");
  EXPECT_EQ(shownName(1), "ANNA");
  Tap("RaceButton");
  ASSERT_TRUE(ReachScreen(kRaceScreen));
  EXPECT_EQ(PrefsManager::SelectedProfile, (std::array<std::int32_t, 2>{1, 0}));
  EXPECT_EQ(PrefsManager::NumberOfPlayers, 2);
  EXPECT_EQ(Settings::GetInt(PrefsManager::kSelectedKeys[0]), 1);
}

// A card shows a value in each row it captions: a profile without a score yet reads 0.00 and "-"
// (its score and rank labels stay empty, whatever rank it holds). A card without a profile shows
// its hint, with no arrows to step through nothing.
TEST_F(VersusScreen, EveryCaptionedRowShowsAValueAndAnEmptyCardHasNoArrows) {
  std::filesystem::remove(PrefsManager::UserFilePath());
  PrefsManager::playerProfileList = ProfileList();
  PrefsManager::playerProfileList.Add(Profile(std::string("ANNA"), 2, 0, 2500, 12));
  PrefsManager::playerProfileList.Add(Profile(std::string("BOB"), 4, 1, 0, 7));
  // Scored, but never ranked by the board (offline): no rank rather than "0".
  PrefsManager::playerProfileList.Add(Profile(std::string("CAT"), 3, 2, 1500, 0));
  PrefsManager::SaveUserData();
  PrefsManager::SelectedProfile = {0, 1};
  Open(kVersus2PScreen);
  struct Row {
    std::string score, unscored, rank, badge;
  };
  auto row = [&](int i) {
    return Row{side(i).ScoreText->text(), side(i).UnscoredText->text(), side(i).GlobalRankText->text(),
               side(i).RankBadgeText->text()};
  };
  EXPECT_EQ(row(0).score, "2.50");
  EXPECT_EQ(row(0).unscored, "");
  EXPECT_EQ(row(0).rank, "12");
  EXPECT_EQ(row(0).badge, "#");
  EXPECT_EQ(row(1).score, "");
  EXPECT_EQ(row(1).unscored, "0.00");
  EXPECT_EQ(row(1).rank, "");
  EXPECT_EQ(row(1).badge, "-");
  PrefsManager::SelectedProfile = {2, 1};
  PrefsManager::SaveSelectedProfiles(2);
  Open(kVersus2PScreen);
  EXPECT_EQ(row(0).score, "1.50");
  EXPECT_EQ(row(0).rank, "");
  EXPECT_EQ(row(0).badge, "-");

  SaveProfiles({});
  Open(kVersus1PScreen);
  EXPECT_NE(Find("EmptyHint"), nullptr);
  EXPECT_EQ(Find("ArrowLeft"), nullptr);
  EXPECT_EQ(Find("ArrowRight"), nullptr);
}

// The user file was set aside while the settings kept their selections: the screen shows, and the
// race uses, positions of the list as it now is, and the winner's score goes to that profile.
TEST_F(VersusScreen, StaleSelectionsAreBroughtIntoTheListAndTheScoreGoesToTheShownProfile) {
  SaveProfiles({"ANNA", "BEN"});
  Settings::SetInt(PrefsManager::kSelectedKeys[0], 7);
  Settings::SetInt(PrefsManager::kSelectedKeys[1], -3);
  Open(kVersus2PScreen);
  EXPECT_EQ(shownName(0), "ANNA");
  EXPECT_EQ(shownName(1), "BEN");
  Tap("RaceButton");
  ASSERT_TRUE(ReachScreen(kRaceScreen));
  ASSERT_NO_FATAL_FAILURE(WinRace(1));
  EXPECT_EQ(StoredScore(0), 0);
  EXPECT_GT(StoredScore(1), 0);
  EXPECT_EQ(PrefsManager::CurrentWinner, 1);
}

// A damaged user file is set aside on the way in; the two people make new profiles, race, and
// the win lands on the side that won.
TEST_F(VersusScreen, AfterASetAsideUserFileNewProfilesRaceAndTheScoreGoesToTheWinner) {
  {
    std::ofstream damaged(PrefsManager::UserFilePath(), std::ios::binary);
    damaged << "not a list of profiles";
  }
  Settings::SetInt(PrefsManager::kSelectedKeys[0], 2);
  Settings::SetInt(PrefsManager::kSelectedKeys[1], 5);
  Open(kVersus2PScreen);
  EXPECT_EQ(PrefsManager::playerProfileList.Count(), 0);
  for (int sideNumber = 0; sideNumber < 2; ++sideNumber) {
    Tap("NewButton" + std::to_string(sideNumber));
    ASSERT_TRUE(ReachScreen(kNewProfileScreen));
    game.Step(45);
    Tap("SaveButton");
    ASSERT_TRUE(ReachScreen(kVersus2PScreen));
    game.Step(45);
  }
  ASSERT_EQ(PrefsManager::playerProfileList.Count(), 2);
  EXPECT_EQ(side(0).CurrentPlayerNumber, 0);
  EXPECT_EQ(side(1).CurrentPlayerNumber, 1);
  Tap("RaceButton");
  ASSERT_TRUE(ReachScreen(kRaceScreen));
  ASSERT_NO_FATAL_FAILURE(WinRace(0));
  EXPECT_GT(StoredScore(0), 0);
  EXPECT_EQ(StoredScore(1), 0);
}

TEST_F(VersusScreen, OnePlayerStaleSelectionRacesTheOnlyProfile) {
  SaveProfiles({"ANNA"});
  Settings::SetInt(PrefsManager::kSelectedKeys[0], 4);
  Open(kVersus1PScreen);
  EXPECT_EQ(shownName(0), "ANNA");
  Tap("RaceButton");
  ASSERT_TRUE(ReachScreen(kRaceScreen));
  ASSERT_NO_FATAL_FAILURE(WinRace(0));
  EXPECT_GT(StoredScore(0), 0);
  EXPECT_EQ(PrefsManager::CurrentWinner, 0);
}

// Coming back from the new profile screen without saving, by the back key or by the screen's own
// back button: each side shows what it showed before (a swap included), so the side that was being
// created for races and scores as its own player, not as the list's last profile.
TEST_F(VersusScreen, BackFromTheNewProfileScreenKeepsEachSidesProfile) {
  struct Case {
    bool backKey;
    bool swapFirst;
  };
  for (const Case c : {Case{true, false}, Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(std::string(c.backKey ? "back key" : "back button") + (c.swapFirst ? " after a swap" : ""));
    SaveProfiles({"ANNA", "BEN", "CARL"});
    PrefsManager::SelectedProfile = {0, 1};
    Open(kVersus2PScreen);
    if (c.swapFirst) Tap("SwapButton");
    const int shows0 = side(0).CurrentPlayerNumber, shows1 = side(1).CurrentPlayerNumber;
    Tap("NewButton1");
    ASSERT_TRUE(ReachScreen(kNewProfileScreen));
    EXPECT_TRUE(SelectedProfiles::CurrentlyCreatingProfile);
    EXPECT_EQ(SelectedProfiles::CurrentlyCreatingSlot, 1);
    game.Step(45);
    // Leaving while typing: the keyboard goes with the screen.
    Tap("NameScreen");
    Tap("BigNameScreen");
    ASSERT_TRUE(input().keyboard().active());
    if (c.backKey)
      PressKey(Key::Escape);
    else
      Tap("ProfileBackButton");
    ASSERT_TRUE(ReachScreen(kVersus2PScreen));
    game.Step(2);
    EXPECT_FALSE(input().keyboard().active());
    EXPECT_FALSE(SelectedProfiles::CurrentlyCreatingProfile);
    EXPECT_EQ(side(0).CurrentPlayerNumber, shows0);
    EXPECT_EQ(side(1).CurrentPlayerNumber, shows1);
    EXPECT_EQ(PrefsManager::playerProfileList.Count(), 3);
  }
}

}  // namespace
}  // namespace snail::test
