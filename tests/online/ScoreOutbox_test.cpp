// Scores the server did not acknowledge: kept in the data directory, the highest per key, sent
// again with a growing wait while the game runs and at the next start, and dropped once the server
// holds them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "online/ScoreOutbox.h"
#include "platform/storage/Files.h"
#include "support/FakeHttpTransport.h"
#include "support/online/OnlineFixture.h"

namespace snail::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

constexpr int kFramesPerSecond = 60;

class KeptScores : public OnlineTest {
 protected:
  net::FakeHttpTransport& fake = net::FakeHttpTransport::Install(game.engine());

  static std::string Upload(const std::string& score) {
    return std::string(kTestBase) + "AddScore.php?name=ABC%7cANNA&score=" + score + "*";
  }
  void Seconds(double seconds) { game.Step(static_cast<int>(seconds * kFramesPerSecond)); }
};

TEST_F(KeptScores, AScoreTheServerMissedIsKeptTheHighestAndSentOnceItIsUpAgain) {
  fake.AnswerError(std::string(kTestBase) + "AddScore.php*", "Could not connect");
  OnlineHighscoreManager::AddNewHighscore("ANNA", 1500);
  game.Step(3);
  OnlineHighscoreManager::AddNewHighscore("ANNA", 1200);
  game.Step(3);
  EXPECT_FALSE(client->FinishedUploading);
  EXPECT_THAT(ScoreOutbox::Entries(), ElementsAre(Pair("ABC|ANNA", 1500))) << "one entry a key, the highest";
  EXPECT_TRUE(Files::ReadAll(ScoreOutbox::Path()).has_value());

  // Down for the first retry, 5 s on, and up before the second, 10 s after that.
  EXPECT_EQ(fake.CountRequested(Upload("1500")), 1);
  Seconds(OnlineHighscoreManager::kFirstRetrySeconds + 0.5);
  EXPECT_EQ(fake.CountRequested(Upload("1500")), 2);
  Seconds(OnlineHighscoreManager::kFirstRetrySeconds);
  EXPECT_EQ(fake.CountRequested(Upload("1500")), 2) << "the wait doubled after a failed retry";
  fake.AnswerBody(std::string(kTestBase) + "AddScore.php*", "");
  Seconds(OnlineHighscoreManager::kFirstRetrySeconds + 0.5);
  EXPECT_EQ(fake.CountRequested(Upload("1500")), 3);
  EXPECT_TRUE(game.log().Has("Upload Successful for ABC|ANNA (kept since an earlier try)"));
  EXPECT_TRUE(ScoreOutbox::Entries().empty());
  EXPECT_FALSE(Files::Exists(ScoreOutbox::Path()));
  EXPECT_FALSE(client->FinishedUploading) << "a kept score is not the race's upload";
  Seconds(30);
  EXPECT_EQ(fake.CountRequested(Upload("1500")), 3) << "nothing more to send";
}

TEST_F(KeptScores, AnAcknowledgedUploadOrAHigherScoreOnTheServerRemovesTheEntry) {
  fake.AnswerBody(std::string(kTestBase) + "AddScore.php*", "");
  fake.AnswerBody(std::string(kTestBase) + "GetRank.php*", "3|900");
  MakeProfiles({"ANNA", "BO"});
  ScoreOutbox::Keep("ABC|ANNA", 800);
  ScoreOutbox::Keep("ABC|BO", 700);
  ScoreOutbox::Keep("ABC|CAI", 2000);
  client->UpdateLocalStats();
  game.Step(20);
  EXPECT_THAT(ScoreOutbox::Entries(), ElementsAre(Pair("ABC|CAI", 2000)))
      << "the server holds 900 for both local profiles";
  OnlineHighscoreManager::AddNewHighscore("CAI", 2000);
  game.Step(3);
  EXPECT_TRUE(ScoreOutbox::Entries().empty());
}

// A score the server answered and refused (a bad hash, more than a race can add) would be refused
// again: it is not kept, a kept one leaves the box, and none holds back the scores behind it. A
// store that is down, a time-out and a rate limit are tried again.
TEST_F(KeptScores, AScoreTheServerRefusedIsNotKeptAndHoldsBackNoOther) {
  fake.AnswerStatus(Upload("1500"), 403, "implausible score\n");
  OnlineHighscoreManager::AddNewHighscore("ANNA", 1500);
  game.Step(3);
  EXPECT_TRUE(ScoreOutbox::Entries().empty());
  EXPECT_TRUE(game.log().Has("The score server refused the score of ABC|ANNA (HTTP 403): it is not sent again"));

  // Three scores kept while the network was away, then their answers when it is back.
  const std::string addScore = std::string(kTestBase) + "AddScore.php?name=ABC%7c";
  fake.AnswerError(addScore + "*", "Could not connect");
  OnlineHighscoreManager::AddNewHighscore("AL", 10);  // to be refused
  OnlineHighscoreManager::AddNewHighscore("BO", 20);  // the store down: kept
  OnlineHighscoreManager::AddNewHighscore("CY", 30);  // rate-limited by a proxy: kept
  game.Step(3);
  ASSERT_EQ(ScoreOutbox::Entries().size(), 3u);
  fake.AnswerStatus(addScore + "AL*", 403);
  fake.AnswerStatus(addScore + "BO*", 503);
  fake.AnswerStatus(addScore + "CY*", 429);
  Seconds(OnlineHighscoreManager::kFirstRetrySeconds + 0.5);
  EXPECT_THAT(ScoreOutbox::Entries(), ElementsAre(Pair("ABC|BO", 20), Pair("ABC|CY", 30)));
  EXPECT_EQ(fake.CountRequested(addScore + "CY*"), 1) << "the store's 503 ended the round before CY";
  fake.AnswerBody(addScore + "BO*", "");
  Seconds(2 * OnlineHighscoreManager::kFirstRetrySeconds + 0.5);
  EXPECT_EQ(fake.CountRequested(addScore + "CY*"), 2);
  EXPECT_THAT(ScoreOutbox::Entries(), ElementsAre(Pair("ABC|CY", 30)));
}

TEST_F(KeptScores, ADamagedOutboxIsLoggedAndSetAside) {
  ASSERT_TRUE(Files::WriteAtomically(ScoreOutbox::Path(), "{\"ABC|ANNA\": \"lots\"}"));
  EXPECT_TRUE(ScoreOutbox::Entries().empty());
  EXPECT_TRUE(game.log().HasPart("cannot be read; moved them to "));
  EXPECT_EQ(Files::ReadAll(ScoreOutbox::Path().string() + ".bad"), "{\"ABC|ANNA\": \"lots\"}");
}

// The next start: a client that finds kept scores sends them at once.
class KeptScoresAtStart : public KeptScores {
 protected:
  void SetUp() override {
    ResetProfileState();
    ScoreOutbox::Keep("ABC|ANNA", 1500);
    fake.AnswerBody(std::string(kTestBase) + "AddScore.php*", "");
    StartClient(kTestBase, kTestSecret);
  }
};

TEST_F(KeptScoresAtStart, AreSentAtOnce) {
  game.Step(5);
  EXPECT_EQ(fake.CountRequested(Upload("1500")), 1);
  EXPECT_TRUE(ScoreOutbox::Entries().empty());
}

}  // namespace
}  // namespace snail::test
