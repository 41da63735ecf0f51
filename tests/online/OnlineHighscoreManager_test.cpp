// The score server client's requests and texts, answered exactly by the fake transport.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/storage/DeviceId.h"
#include "platform/text/Md5.h"
#include "profiles/UserFile.h"
#include "support/FakeHttpTransport.h"
#include "support/online/OnlineFixture.h"

namespace snail::test {
namespace {

using ::testing::ElementsAre;

// Exercises the score server client from outside: a typical test gives the fake transport an
// answer for an exact address, calls the client, steps the frame loop and checks flags, list, log
// and the requests sent. Requests go out during the call, while answers take effect in a later
// frame, so checks on results follow a Step. The base fixture supplies the game and the client,
// and its fixed prefix, address and secret make addresses and hashes predictable. Hashing, score
// text and list parsing are also called directly, with no request in between.
class ScoreClient : public OnlineTest {
 protected:
  net::FakeHttpTransport& fake = net::FakeHttpTransport::Install(game.engine());

  // Builds the expected address without the client's help. The escaped key goes into the query,
  // but the hash covers the plain key, the score text and the secret joined without separators.
  static std::string UploadUrl(const std::string& escapedKey, const std::string& score, const std::string& plainKey) {
    return std::string(kTestBase) + "AddScore.php?name=" + escapedKey + "&score=" + score +
           "&hash=" + Md5Hex(plainKey + score + kTestSecret);
  }
  static constexpr const char* kTopList = "http://scores.test/TopScores.php?nrentries=6";
};

TEST_F(ScoreClient, FirstObjectStaysTheInstanceAcrossScreenLoadsAndALaterCopyRemovesItself) {
  // State is set on the first client so that its survival can be told apart from the defaults of a
  // fresh object.
  client->FinishedUploading = true;
  client->HighscoresList = std::vector<Highscore>{Highscore("ANNA", 10, 0)};
  game.LoadBuiltScreen(2, [] { CreateGameObject("Online").AddComponent<OnlineHighscoreManager>(); });
  // Gives the later copy a frame to remove itself before the objects are counted.
  game.Step();
  EXPECT_EQ(OnlineHighscoreManager::Instance(), client);
  EXPECT_EQ(FindObjectsOfType<OnlineHighscoreManager>().size(), 1u);
  EXPECT_TRUE(client->FinishedUploading);
  ASSERT_TRUE(client->HighscoresList);
  EXPECT_EQ(client->HighscoresList->at(0).username, "ANNA");
}

TEST_F(ScoreClient, CreatingItMakesTheUserFileTakesTheDeviceIdentifierAndBuildsTheAddresses) {
  EXPECT_TRUE(std::filesystem::exists(PrefsManager::UserFilePath()));
  // The fixture overrides the prefix afterwards; the one taken at creation is the stored identifier.
  EXPECT_TRUE(DeviceId::IsValid(DeviceId::ForDataDir(game.dataDir())));
  EXPECT_EQ(client->AddScoreURL, "http://scores.test/AddScore.php?");
  EXPECT_EQ(client->TopScoresURL, "http://scores.test/TopScores.php");
  EXPECT_EQ(client->RankURL, "http://scores.test/GetRank.php?");
  EXPECT_EQ(client->DeleteEverythingURL, "http://scores.test/DeleteRecords.php");
  EXPECT_EQ(client->privateKey, kTestSecret);
  EXPECT_FALSE(client->HighscoresList);
}

TEST_F(ScoreClient, UploadSendsTheEscapedKeyAndScoreTextThenFetchesTheTopList) {
  // The bar in the key is escaped as %7c, and a score of zero is still sent, as the text 0.
  const std::string url = UploadUrl("ABC%7cANNA", "0", "ABC|ANNA");
  fake.AnswerBody(url, "stored\n");
  OnlineHighscoreManager::AddNewHighscore("ANNA", 0.0);
  // Checked before any frame runs: the request leaves within the call itself, and the top list is
  // not asked for until the upload has been answered.
  EXPECT_THAT(fake.requested(), ElementsAre(url));
  game.Step();
  EXPECT_TRUE(client->FinishedUploading);
  EXPECT_TRUE(game.log().Has("Upload Successful for ABC|ANNA"));
  EXPECT_THAT(fake.requested(), ElementsAre(url, kTopList));
}

TEST_F(ScoreClient, HashIsTheMd5OfKeyScoreTextAndSecretInLowercaseHex) {
  // The literal spells out the joined text, which checks the order of key, score and secret
  // without going through UploadUrl.
  EXPECT_EQ(OnlineHighscoreManager::Md5Sum("ABC|ANNA1500" + std::string(kTestSecret)),
            Md5Hex("ABC|ANNA1500S3cret-of-22-chars-xyz"));
  // The digest of empty input is a well-known constant, so this line checks Md5Sum without relying
  // on Md5Hex.
  EXPECT_EQ(OnlineHighscoreManager::Md5Sum(""), "d41d8cd98f00b204e9800998ecf8427e");
  // A name beyond ASCII is hashed as its UTF-8 bytes, the way it is escaped.
  net::FakeHttpTransport::Reply stored;
  stored.body = "stored\n";
  // Answers whatever address is asked for, so a wrong upload address shows up in the comparison
  // below and not as a failed request.
  fake.AnswerUnmatched(stored);
  OnlineHighscoreManager::AddNewHighscore("ZOË", 1500.0);
  // Ë is the two bytes C3 8B in UTF-8; they appear as %c3%8b in the query and unescaped in the
  // hashed key.
  EXPECT_EQ(fake.requested().at(0), UploadUrl("ABC%7cZO%c3%8b", "1500", "ABC|ZO\xC3\x8B"));
}

TEST_F(ScoreClient, ScoreTextIsTheGeneralFormWithAtMostFifteenSignificantDigits) {
  // Floats widened to double carry their rounding error along: 1234.56f is exactly
  // 1234.56005859375, which just fits 15 digits, while 0.1f has to be cut to 0.100000001490116.
  // 98765.4321f is held as 98765.4296875 and needs only 12 digits. Whole values such as 2000000
  // get neither an exponent nor a decimal point.
  const std::pair<double, std::string> cases[] = {
      {0.0, "0"},
      {1500.0, "1500"},
      {2000000.0, "2000000"},
      {static_cast<double>(1234.56f), "1234.56005859375"},
      {static_cast<double>(0.1f), "0.100000001490116"},
      {static_cast<double>(98765.4321f), "98765.4296875"},
  };
  for (const auto& [score, text] : cases) EXPECT_EQ(OnlineHighscoreManager::ScoreText(score), text) << score;
}

TEST_F(ScoreClient, AFailedUploadLogsOneErrorAndRaisesNothing) {
  // The error line carries the status and not the server's explanation from the body. Since the
  // upload was refused, the top list fetch that follows a successful one does not happen either.
  fake.AnswerStatus(UploadUrl("ABC%7cANNA", "1500", "ABC|ANNA"), 403, "hash does not match\n");
  OnlineHighscoreManager::AddNewHighscore("ANNA", 1500.0);
  game.Step(3);
  EXPECT_THAT(game.log().errors(), ElementsAre("Error: HTTP 403"));
  EXPECT_FALSE(client->FinishedUploading);
  EXPECT_EQ(fake.CountRequested(kTopList), 0);
}

TEST_F(ScoreClient, WithoutAnUploadSecretAScoreIsNotSentAndTheListsStillAre) {
  // The secret goes into the hash of an upload; the top list address has no hash, so
  // UpdateHighscore below still sends its request.
  client->privateKey.clear();
  OnlineHighscoreManager::AddNewHighscore("ANNA", 12.5);
  game.Step();
  EXPECT_TRUE(fake.requested().empty()) << "a request the server must refuse";
  EXPECT_EQ(game.log().Count("No score upload secret: the score of ANNA stays on this device"), 1);
  client->UpdateHighscore();
  EXPECT_THAT(fake.requested(), ElementsAre(kTopList));
}

TEST_F(ScoreClient, TopListBecomesNameScoreAndRankInTheServersOrder) {
  fake.AnswerBody(kTopList, "ABC|ANNA\t2000000\nXYZ|BEN\t345.5\nABC|CAT\t7\n");
  client->UpdateHighscore();
  game.Step();
  EXPECT_TRUE(client->FinishedDownloading);
  ASSERT_TRUE(client->HighscoresList);
  const auto& list = *client->HighscoresList;
  ASSERT_EQ(list.size(), 3u);
  // The rank is the zero-based position in the answer, so ANNA gets 0 and CAT 2. A float holds
  // 2000000, 345.5 and 7 exactly, which is why the scores can be compared for equality.
  const std::tuple<std::string, float, int> expected[] = {
      {"ANNA", 2000000.0f, 0}, {"BEN", 345.5f, 1}, {"CAT", 7.0f, 2}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(list[i].username, std::get<0>(expected[i]));
    EXPECT_EQ(list[i].score, std::get<1>(expected[i]));
    EXPECT_EQ(list[i].rank, std::get<2>(expected[i]));
  }
  EXPECT_TRUE(game.log().errors().empty());
}

TEST_F(ScoreClient, TopListParsingGoesOnPastEntriesItCannotRead) {
  struct Case {
    std::string body;
    std::vector<std::pair<std::string, float>> entries;
  };
  // The text is split at tabs and line feeds into one run of pieces, which are then read in pairs
  // of key and score. In the last case the markup gives three pieces: the first becomes a name,
  // the second a score of 0, and the third has no partner and is dropped.
  const Case cases[] = {
      {"", {}},
      {"\n\n", {}},
      // A key without "|" is shown whole; a score that is no number counts as 0; a key with a
      // third field shows its second; a last key without a score is dropped.
      {"nobar\t12\nABC|BEN\tlots\nABC|CAT|x\t7.5\nABC|DAN", {{"nobar", 12.0f}, {"BEN", 0.0f}, {"CAT", 7.5f}}},
      // Empty pieces are dropped, so a doubled tab or line feed does not shift the pairs.
      {"A|X\t\t1\n\nA|Y\t2", {{"X", 1.0f}, {"Y", 2.0f}}},
      {"<html>\n<body>Bad Gateway</body>\n</html>", {{"<html>", 0.0f}}},
  };
  for (const Case& c : cases) {
    client->FormatHighscores(c.body);
    // Even an empty body must give an empty list and not an absent one; the assertion also guards
    // the dereferences that follow.
    ASSERT_TRUE(client->HighscoresList) << c.body;
    ASSERT_EQ(client->HighscoresList->size(), c.entries.size()) << c.body;
    for (std::size_t i = 0; i < c.entries.size(); ++i) {
      EXPECT_EQ((*client->HighscoresList)[i].username, c.entries[i].first) << c.body;
      EXPECT_EQ((*client->HighscoresList)[i].score, c.entries[i].second) << c.body;
      EXPECT_EQ((*client->HighscoresList)[i].rank, static_cast<int>(i)) << c.body;
    }
  }
}

TEST_F(ScoreClient, AnEmptyTopListStillRaisesFinishedDownloading) {
  fake.AnswerBody(kTopList, "");
  client->UpdateHighscore();
  game.Step();
  // Code waiting on this flag is released even when the board has no entries; that there are none
  // shows in the list, not in the flag.
  EXPECT_TRUE(client->FinishedDownloading);
  ASSERT_TRUE(client->HighscoresList);
  EXPECT_TRUE(client->HighscoresList->empty());
}

TEST_F(ScoreClient, AFailedTopListLogsOneErrorAndKeepsTheLastList) {
  // An earlier list is put in place, so that a failure which emptied it would show.
  client->HighscoresList = std::vector<Highscore>{Highscore("ANNA", 10, 0)};
  fake.AnswerError(kTopList, "Could not resolve host: scores.test");
  client->UpdateHighscore();
  game.Step();
  EXPECT_THAT(game.log().errors(), ElementsAre("Error: Could not resolve host: scores.test"));
  EXPECT_FALSE(client->FinishedDownloading);
  EXPECT_EQ(client->HighscoresList->size(), 1u);
}

TEST_F(ScoreClient, DeleteLogsItsOutcome) {
  fake.AnswerBody("http://scores.test/DeleteRecords.php", "deleted all records\n");
  client->Delete();
  game.Step();
  EXPECT_TRUE(game.log().Has("Deleted All Records"));
  // The same address now answers 401 in place of the earlier reply. The success line above is not
  // an error, so errors() holds just the one from this second call.
  fake.AnswerStatus("http://scores.test/DeleteRecords.php", 401, "an admin token is required\n");
  client->Delete();
  game.Step();
  EXPECT_THAT(game.log().errors(), ElementsAre("Error: HTTP 401"));
}

TEST_F(ScoreClient, ARequestStillInFlightLeavesItsRoutineWaitingAndTheGameRunning) {
  fake.NeverAnswer(kTopList);
  client->UpdateHighscore();
  // 600 frames are ten seconds at 60 frames per second; in that time the request is neither given
  // up nor reported as an error.
  game.Step(600);
  EXPECT_FALSE(client->FinishedDownloading);
  EXPECT_TRUE(game.log().errors().empty());
  EXPECT_EQ(fake.inFlight(), 1u);
}

class OfflineScoreClient : public ScoreClient {
 protected:
  // Runs in place of any inherited set-up, so this client is started with both arguments empty.
  void SetUp() override {
    ResetProfileState();
    StartClient("", "");
  }
};

TEST_F(OfflineScoreClient, WithNoServerAddressEveryRequestFailsAtOnceWithOneErrorLine) {
  MakeProfiles({"ANNA"});
  OnlineHighscoreManager::AddNewHighscore("ANNA", 1500.0);
  client->UpdateHighscore();
  client->UpdateLocalStats();
  client->Delete();
  game.Step(5);
  // One line each for the upload, the top list, the single profile's rank and the deletion.
  EXPECT_EQ(game.log().errors(), std::vector<std::string>(4, "Error: no score server address is set"));
  EXPECT_TRUE(fake.requested().empty());
  EXPECT_FALSE(client->FinishedUploading);
  EXPECT_TRUE(client->FinishedUpdatingLocal) << "a failed rank request ends its batch";
}

}  // namespace
}  // namespace snail::test
