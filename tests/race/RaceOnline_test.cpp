// The race's end with the score server client of the earlier screens: a person's new score is
// uploaded and the ranks asked for; the computer's win sends nothing.
#include <gtest/gtest.h>

#include "online/OnlineHighscoreManager.h"
#include "online/ScoreServerSettings.h"
#include "support/FakeHttpTransport.h"
#include "support/race/RaceFixture.h"

namespace snail::test {
namespace {

constexpr const char* kBase = "http://scores.test/";

class RaceOnline : public RaceFixture {
 protected:
  void SetUp() override {
    game.engine().System<ScoreServerSettings>().Use(kBase, "S3cret-of-22-chars-xyz");
    fake.AnswerBody(std::string(kBase) + "AddScore.php?*", "");
    fake.AnswerBody(std::string(kBase) + "TopScores.php*", "");
    fake.AnswerBody(std::string(kBase) + "GetRank.php?*", "3|14.5");
    // The client comes from an earlier screen and outlives it.
    game.LoadBuiltScreen(90, [] { CreateGameObject("Online").AddComponent<OnlineHighscoreManager>(); });
    ASSERT_NE(OnlineHighscoreManager::Instance(), nullptr);
    OnlineHighscoreManager::DeviceID = "ABC";
  }
  int Requested(const char* script) const { return fake.CountRequested(std::string(kBase) + script + "*"); }

  net::FakeHttpTransport& fake = net::FakeHttpTransport::Install(game.engine());
};

TEST_F(RaceOnline, APersonsWinUploadsTheNewScoreAndAsksForTheRanksBeforeTheWinScreen) {
  StartRace({}, true);
  Teleport(0, controller->FinishLineObject->transform().position().x);
  game.Step();
  ASSERT_TRUE(gameManager::HasEnded());
  const float newScore = slot(0).MyProfile->PlayerScore;  // before the ranks' answers rewrite it
  game.Step(2);
  ASSERT_EQ(Requested("AddScore.php?"), 1);
  const std::string& upload = fake.requested().front();
  EXPECT_NE(upload.find("name=ABC%7"), std::string::npos) << upload;  // the device's key: "ABC|ANNA"
  EXPECT_NE(upload.find("ANNA&score=" + OnlineHighscoreManager::ScoreText(newScore) + "&"), std::string::npos)
      << upload;
  game.Step(5);
  EXPECT_GE(Requested("GetRank.php?"), 2);  // loser, then winner
  ASSERT_TRUE(game.StepUntil([&] { return game.screens().activeScreenNumber() == kWinScreen; }, 200));
  EXPECT_FALSE(OnlineHighscoreManager::Instance()->FinishFlag);
  EXPECT_FALSE(OnlineHighscoreManager::Instance()->FinishedUploading);
}

// An upload of a race that was left before its answer came raises the flag later, on another
// screen: the next race starts without it and asks for no ranks before its own upload is in.
TEST_F(RaceOnline, AnEarlierRacesLateUploadIsNotTakenForTheNextRacesOwn) {
  OnlineHighscoreManager::Instance()->FinishedUploading = true;
  StartRace({}, true);
  EXPECT_FALSE(OnlineHighscoreManager::Instance()->FinishedUploading);
  fake.NeverAnswer(std::string(kBase) + "AddScore.php?*");
  Teleport(0, controller->FinishLineObject->transform().position().x);
  game.Step(60);
  ASSERT_EQ(Requested("AddScore.php?"), 1);
  EXPECT_EQ(Requested("GetRank.php?"), 0);
}

TEST_F(RaceOnline, AfterAPersonsWinTheRequestsAndLogLinesComeInOrder) {
  StartRace({}, true);
  const std::size_t before = fake.requested().size();
  Teleport(0, controller->FinishLineObject->transform().position().x);
  game.Step();
  ASSERT_TRUE(gameManager::HasEnded());
  game.log().Clear();
  ASSERT_TRUE(game.StepUntil([&] { return game.screens().activeScreenNumber() == kWinScreen; }, 200));
  game.Step(10);
  std::vector<std::string> asked(fake.requested().begin() + static_cast<std::ptrdiff_t>(before),
                                 fake.requested().end());
  for (auto& url : asked) url = url.substr(0, url.find('&'));
  // The upload; once it is in, the top list and the ranks of loser (the computer: the first
  // profile stands in) and winner; then, asked as the win screen loads, the ranks of every local
  // profile.
  const std::string rank = std::string(kBase) + "GetRank.php?name=ABC%7c";
  EXPECT_EQ(asked, (std::vector<std::string>{std::string(kBase) + "AddScore.php?name=ABC%7cANNA",
                                             std::string(kBase) + "TopScores.php?nrentries=6", rank + "ANNA",
                                             rank + "ANNA", rank + "ANNA", rank + "BEN"}));
  // (The fake server's rank answer is below ANNA's new score, which the client keeps, saying so.)
  std::vector<std::string> lines;
  for (const std::string& line : game.log().texts())
    if (line.rfind("The score server holds ", 0) != 0) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Upload Successful for ABC|ANNA", "Updating user data for ANNA to profile list",
                       "Finished Downloading Info for profile ANNA", "Updating user data for ANNA to profile list",
                       "Finished Downloading Info for profile ANNA", "Finished Downloading Info for all profiles",
                       "screen 6 Win", "Updating user data for ANNA to profile list",
                       "Finished Downloading Info for profile ANNA", "Updating user data for BEN to profile list",
                       "Finished Downloading Info for profile BEN", "Finished Downloading Info for all profiles"}));
}

TEST_F(RaceOnline, TheComputersWinUploadsNothing) {
  StartRace({}, true);
  Teleport(1, controller->FinishLineObject->transform().position().x);
  game.Step();
  ASSERT_TRUE(gameManager::HasEnded());
  ASSERT_TRUE(game.StepUntil([&] { return game.screens().activeScreenNumber() == kWinScreen; }, 200));
  EXPECT_EQ(Requested("AddScore.php?"), 0);
  EXPECT_EQ(Requested("GetRank.php?"), 0);
}

}  // namespace
}  // namespace snail::test
