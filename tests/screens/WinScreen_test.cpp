// The win screen: both sides' names, scores and ranks from the last race, and the way back.
#include <gtest/gtest.h>

#include "platform/render/Display.h"
#include "screens/win/WinScene.h"
#include "support/screens/ScreenFlow.h"

namespace snail::test {
namespace {

class WinScreen : public ScreenFlow {
 protected:
  // A missing object is reported by name and read as an empty text, so the remaining checks still
  // run. Some cases expect an empty text, so it is the reported failure that tells a missing label
  // from a blank one.
  std::string Text(const char* name) {
    GameObject* object = Find(name);
    EXPECT_NE(object, nullptr) << name;
    return object ? object->GetComponent<TextLabel>()->text() : "";
  }
  // The win screen after `winner` (a position in a list of ANNA alone) beat the computer.
  void OpenAfterAWinOf(std::int32_t winner) {
    PrefsManager::playerProfileList = ProfileList();
    PrefsManager::playerProfileList.Add(Profile(std::string("ANNA"), 3, 0, 2500, 12));
    PrefsManager::CurrentWinner = winner;
    PrefsManager::CurrentLoser = Profile::kComputerPlayerID;
    Open(kWinScreen);
  }
};

TEST_F(WinScreen, ShowsBothSidesAndReturnsToTheVersusScreenOfTheRace) {
  struct Case {
    std::int32_t winner, loser;
    const char* winnerName;
    const char* winnerScore;
    const char* winnerRank;
    const char* loserName;
    const char* loserRank;
    int backTo;
  };
  constexpr std::int32_t kAI = Profile::kComputerPlayerID;
  for (const Case c : {
           Case{kAI, 0, "SN-AI-L", "SCORE: 12.5", "", "ANNA", "GLOBAL RANK: 12", kVersus1PScreen},
           Case{0, kAI, "ANNA", "SCORE: 2.5", "GLOBAL RANK: 12", "SN-AI-L", "", kVersus1PScreen},
           Case{1, 0, "BEN", "SCORE: 4", "GLOBAL RANK: 3", "ANNA", "GLOBAL RANK: 12", kVersus2PScreen},
           // A first win with no board reached: no rank is known yet, and none is shown.
           Case{2, 0, "CAT", "SCORE: 1.5", "", "ANNA", "GLOBAL RANK: 12", kVersus2PScreen},
       }) {
    SCOPED_TRACE(c.winnerName);
    PrefsManager::playerProfileList = ProfileList();
    PrefsManager::playerProfileList.Add(Profile(std::string("ANNA"), 3, 0, 2500, 12));
    PrefsManager::playerProfileList.Add(Profile(std::string("BEN"), 4, 1, 4000, 3));
    PrefsManager::playerProfileList.Add(Profile(std::string("CAT"), 5, 2, 1500, 0));
    PrefsManager::CurrentWinner = c.winner;
    PrefsManager::CurrentLoser = c.loser;
    PrefsManager::PointsAdded = 2.5;
    Open(kWinScreen);
    EXPECT_EQ(Text("WinningSnailName"), c.winnerName);
    EXPECT_EQ(Text("WinningSnailScore"), c.winnerScore);
    EXPECT_EQ(Text("WinningSnailRank"), c.winnerRank);
    EXPECT_EQ(Text("LosingSnailName"), c.loserName);
    EXPECT_EQ(Text("LosingSnailRank"), c.loserRank);
    EXPECT_EQ(Text("AddedScoreText"), "(+2.50)");
    // The back key does nothing here; after ten seconds the versus screen.
    PressKey(Key::Escape);
    game.Step(60 * 9);
    EXPECT_EQ(screen(), kWinScreen);
    ASSERT_TRUE(ReachScreen(c.backTo, 60 * 2));
  }
}

TEST_F(WinScreen, APositionOutsideTheListIsLoggedAndShowsABlankSide) {
  // The list holds ANNA alone, so 0 is its only position and 4 lies outside it. The losing side
  // must still be filled in.
  OpenAfterAWinOf(4);
  EXPECT_TRUE(game.log().HasPart("the winner 4 is not a profile of the list"));
  EXPECT_EQ(Text("WinningSnailName"), "");
  EXPECT_EQ(Text("LosingSnailName"), "SN-AI-L");
}

TEST_F(WinScreen, TheCountdownRingStaysInTheCornerWhenTheWindowChangesShape) {
  OpenAfterAWinOf(0);
  Display::Current().SetSize(1024, 768);  // 16:9 → 4:3: the view is 960 units wide
  game.Step();
  // The view's right edge is at 960 / 2 = 480, and the ring keeps 80 units from it.
  EXPECT_FLOAT_EQ(Find("Countdown")->transform().position().x, 480 - 80);
  const Vector2 ring = PlaceOf("Countdown");
  // In window pixels: the ring is 480 + 400 = 880 units from the left, and 880 × 1024 / 960 is
  // about 939.
  EXPECT_GT(ring.x, 900);
  EXPECT_LT(ring.x, 1024) << "still on the screen";
  EXPECT_GT(ring.y, 0);
}

}  // namespace
}  // namespace snail::test
