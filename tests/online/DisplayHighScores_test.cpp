// The self-refreshing top list of text labels.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "online/DisplayHighScores.h"
#include "support/FakeHttpTransport.h"
#include "support/online/OnlineFixture.h"

namespace snail::test {
namespace {

using ::testing::ElementsAre;

// Drives the score display through whole engine frames and reads its labels back as text, while a
// fake transport takes the place of the score server. MakeDisplay builds the labels, Step lets the
// display's own timing run, and Rows and the transport's request count show the outcome. Answers
// have to be registered before the steps that would ask for them.
constexpr const char* kTopList = "http://scores.test/TopScores.php?nrentries=6";

class HighScoreDisplay : public OnlineTest {
 protected:
  net::FakeHttpTransport& fake = net::FakeHttpTransport::Install(game.engine());
  DisplayHighScores* display = nullptr;

  // A display with `rows` labels on the client's screen, started by the next frame.
  void MakeDisplay(int rows) {
    GameObject& board = CreateGameObject("Highscores");
    display = &board.AddComponent<DisplayHighScores>();
    for (int i = 0; i < rows; ++i)
      display->highscoreTexts.push_back(&CreateGameObject("Row", &board.transform()).AddComponent<TextLabel>());
  }
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const auto& label : display->highscoreTexts) rows.push_back(label->text());
    return rows;
  }
};

TEST_F(HighScoreDisplay, StartsWithTheRowNumbersAndFetchingOnTheFirstRow) {
  client->FinishedDownloading = true;
  fake.NeverAnswer(kTopList);
  MakeDisplay(3);
  game.Step();
  EXPECT_THAT(Rows(), ElementsAre("1. FETCHING...", "2.", "3."));
  EXPECT_FALSE(client->FinishedDownloading) << "an old download must not count as this display's";
  EXPECT_EQ(fake.CountRequested(kTopList), 1);
}

TEST_F(HighScoreDisplay, EightLabelsShowSixEntriesAndTwoBareNumbers) {
  fake.AnswerBody(kTopList, "A|ANNA\t2000000\nA|BEN\t1500000\nB|CAT\t1005\nB|DAN\t999.4\nC|EVE\t0\nC|FLO\t12345678\n");
  MakeDisplay(8);
  // 65 frames are just over a second. Scores are divided by 1,000 and rounded to two decimals, so
  // 1005 becomes 1.01 and 999.4 becomes 1.00.
  game.Step(65);
  EXPECT_THAT(Rows(), ElementsAre("1- ANNA - 2,000.00", "2- BEN - 1,500.00", "3- CAT - 1.01", "4- DAN - 1.00",
                                  "5- EVE - 0.00", "6- FLO - 12,345.68", "7- ", "8- "));
  EXPECT_FALSE(client->FinishedDownloading) << "the display clears the flag it used";
}

// With no board reachable the rows say so after the first failed try, the next try comes ten
// seconds later, and the list shows as soon as the board answers again.
TEST_F(HighScoreDisplay, WithoutNetworkItSaysTheBoardIsOfflineAndTriesAgainLater) {
  MakeDisplay(3);
  game.Step(60 * 3 + 5);
  EXPECT_EQ(fake.CountRequested(kTopList), 1);
  EXPECT_EQ(game.log().errors(), std::vector<std::string>(1, "Error: Couldn't connect to server"));
  EXPECT_THAT(Rows(), ElementsAre("BOARD OFFLINE", "TRYING AGAIN SOON", ""));
  game.Step(60 * 7);
  EXPECT_EQ(fake.CountRequested(kTopList), 2);
  fake.AnswerBody(kTopList, "A|ANNA\t1000\n");
  game.Step(60 * 11);
  EXPECT_EQ(fake.CountRequested(kTopList), 3);
  EXPECT_THAT(Rows(), ElementsAre("1- ANNA - 1.00", "2- ", "3- "));
}

// A list once shown stays when the board goes away later.
TEST_F(HighScoreDisplay, ALaterFailedDownloadKeepsTheListShown) {
  fake.AnswerBody(kTopList, "A|ANNA\t1000\n");
  MakeDisplay(2);
  game.Step(65);
  fake.AnswerError(kTopList, "Couldn't connect to server");
  game.Step(60 * 8);
  EXPECT_EQ(fake.CountRequested(kTopList), 2);
  EXPECT_THAT(Rows(), ElementsAre("1- ANNA - 1.00", "2- "));
}

TEST_F(HighScoreDisplay, AfterADownloadItRestsFiveSecondsBeforeTheNext) {
  fake.AnswerBody(kTopList, "A|ANNA\t1000\n");
  MakeDisplay(1);
  // 350 frames fall 10 short of six seconds, the first second plus five of rest; the 20 below pass
  // that mark and bring the second request.
  game.Step(60 * 6 - 10);
  EXPECT_EQ(fake.CountRequested(kTopList), 1);
  game.Step(20);
  EXPECT_EQ(fake.CountRequested(kTopList), 2);
  EXPECT_THAT(Rows(), ElementsAre("1- ANNA - 1.00"));
}

TEST_F(HighScoreDisplay, AnAbsentListShowsBareNumbers) {
  MakeDisplay(2);
  // Called directly, without a frame or a request; a null list still gives both rows their number
  // and dash.
  display->OnHighScoresDownloaded(nullptr);
  EXPECT_THAT(Rows(), ElementsAre("1- ", "2- "));
}

}  // namespace
}  // namespace snail::test
