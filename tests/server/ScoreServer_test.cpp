// The score server as the game meets it: the real program on a loopback port, spoken to over HTTP,
// each case once on the embedded store and once on a Redis of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/FormEscape.h"
#include "platform/text/Md5.h"
#include "server/RedisProcess.h"
#include "support/TempDir.h"
#include "support/server/ServerProcess.h"

namespace snail::test {
namespace {

// Runs the server as a separate process and checks it by exact text: uploads signed with the
// constant below go in, and the rank and list pages must give back the expected lines. The fixture
// owns the directory, the store and the server, and the test parameter picks the store. Start has
// to come before Body, Rank or Upload, since these dereference the server it creates. The last two
// tests leave the fixture aside and judge the program's start by exit code and output.
constexpr const char* kSecret = "S3cr3t-Of-22-Chars-xyz";
constexpr const char* kAdminToken = "admin-token-for-the-tests";

enum class Store { Embedded, Redis, Cluster };
// GoogleTest finds this overload because it sits in the namespace of Store, and prints these words
// for a parameter in place of its raw bytes.
void PrintTo(Store store, std::ostream* out) {
  *out << (store == Store::Embedded ? "embedded" : store == Store::Redis ? "redis" : "a Redis cluster of 3 nodes");
}

class ScoreServerTest : public ::testing::TestWithParam<Store> {
 protected:
  // Both files exist before any Start. The secret is found through --data-dir alone, while the
  // token file lies unused until a test names it with --admin-token-file.
  ScoreServerTest() {
    std::ofstream(dir.path() / "secret") << kSecret << "\n";
    std::ofstream(dir.path() / "admin-token") << kAdminToken << "\n";
  }

  // A server on this case's store; a second Start restarts the server on the same store.
  ServerProcess& Start(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--data-dir", dir.path().string(), "--threads", "4"};
    if (GetParam() == Store::Redis) {
      // Created at the first Start only. A later Start finds the same Redis still running, so what
      // an earlier server stored there is still to be read.
      if (!redis) redis.emplace(dir.path());
      args.insert(args.end(), {"--store", redis->store()});
    }
    if (GetParam() == Store::Cluster) {
      if (!cluster) cluster.emplace(dir.path());
      args.insert(args.end(), {"--store", cluster->store()});
    }
    args.insert(args.end(), extra.begin(), extra.end());
    // The old server object is destroyed before its successor takes over the same data directory
    // and log path.
    server.reset();
    server.emplace(args, dir.path() / "server.log");
    return *server;
  }

  // The body of a 200 answer; anything else fails the test.
  std::string Body(const std::string& target) {
    httplib::Client client = server->Client();
    auto result = client.Get(target);
    // A result without a response must not be dereferenced. The empty string returned here is also
    // what an unknown name gets, so the recorded failure is what tells the two apart.
    if (!result) {
      ADD_FAILURE() << target << ": no answer";
      return {};
    }
    // GoogleTest's ASSERT macros return without a value and do not compile in a function that
    // returns a string, so a wrong status is recorded and the body still goes back.
    EXPECT_EQ(result->status, 200) << target << ": " << result->body;
    return result->body;
  }

  // The answer reads "rank|score", as in "2|1500", or is empty for a key without a score.
  std::string Rank(const std::string& key) { return Body("/GetRank.php?name=" + net::FormEscape(key)); }

  // Leaves the judging to the caller, as some tests want a 403. The -1 for no answer equals no
  // HTTP status, so it fails whichever one is expected.
  int Upload(const std::string& key, const std::string& score) {
    httplib::Client client = server->Client();
    auto result = UploadScore(client, key, score, kSecret);
    return result ? result->status : -1;
  }

  // Members are destroyed in reverse order: the server first, then the store it talks to, and last
  // the directory that holds their files.
  TempDir dir;
  std::optional<RedisProcess> redis;
  std::optional<RedisCluster> cluster;
  std::optional<ServerProcess> server;
};

TEST_P(ScoreServerTest, SignedUploadsAppearInTheTopListAndRankBestFirst) {
  Start();
  EXPECT_EQ(Upload("ABC|ANNA", "1500"), 200);
  EXPECT_EQ(Upload("ABC|BOB", "2000.25"), 200);

  EXPECT_EQ(Body("/TopScores.php?nrentries=6"), "ABC|BOB\t2000.25\nABC|ANNA\t1500\n");
  EXPECT_EQ(Body("/TopScores.php?nrentries=1"), "ABC|BOB\t2000.25\n");
  EXPECT_EQ(Rank("ABC|BOB"), "1|2000.25");
  EXPECT_EQ(Rank("ABC|ANNA"), "2|1500");

  // A higher upload replaces the key's score.
  EXPECT_EQ(Upload("ABC|ANNA", "2500.5"), 200);
  EXPECT_EQ(Rank("ABC|ANNA"), "1|2500.5");
  EXPECT_EQ(Rank("ABC|BOB"), "2|2000.25");
}

TEST_P(ScoreServerTest, AnOlderUploadArrivingLateNeverLowersAScore) {
  Start();
  EXPECT_EQ(Upload("ABC|ANNA", "2500.5"), 200);
  // Sent without the Upload helper because the body matters here: a lower score also gets 200, and
  // only the text tells that it was not stored.
  httplib::Client client = server->Client();
  auto late = UploadScore(client, "ABC|ANNA", "1500", kSecret);
  ASSERT_TRUE(late);
  EXPECT_EQ(late->status, 200);
  EXPECT_EQ(late->body, "kept the higher stored score\n");
  EXPECT_EQ(Rank("ABC|ANNA"), "1|2500.5");
  // A repeat of the same score keeps the time it was first reached, so it keeps its place.
  EXPECT_EQ(Upload("ABC|BOB", "2500.5"), 200);
  // BOB reached 2500.5 after ANNA did. If this repeat renewed her time, BOB would head the list
  // below.
  EXPECT_EQ(Upload("ABC|ANNA", "2500.5"), 200);
  EXPECT_EQ(Body("/TopScores.php?nrentries=2"), "ABC|ANNA\t2500.5\nABC|BOB\t2500.5\n");
}

// The limits judge a raise by the key's stored score, as each store reads it.
TEST_P(ScoreServerTest, ARaiseIsJudgedByTheStoredScore) {
  Start();
  // From 100000 stored, 250001 would be a raise of 150001 and is refused, while 250000 is a raise
  // of exactly 150000 and passes. The final rank also shows that the refused score left no trace:
  // a stored 250001 would have outlasted the 250000.
  EXPECT_EQ(Upload("LIM|ANNA", "100000"), 200);
  EXPECT_EQ(Upload("LIM|ANNA", "250001"), 403);  // more than one race adds to what is stored
  EXPECT_EQ(Upload("LIM|ANNA", "250000"), 200);
  EXPECT_EQ(Upload("LIM|NEW", "150001"), 403);  // no stored score: the first score's bound
  EXPECT_EQ(Rank("LIM|ANNA"), "1|250000");
}

TEST_P(ScoreServerTest, ManyUploadsAtOnceForOneKeyKeepTheHighest) {
  Start({"--max-raises-per-minute", "off"});  // far faster than a player could race
  std::vector<std::thread> clients;
  std::atomic<int> acknowledged = 0;
  for (int c = 0; c < 8; ++c)
    clients.emplace_back([&, c] {
      // Each thread has a client of its own, so the uploads overlap instead of queuing on one
      // connection.
      httplib::Client client = server->Client();
      for (int i = 0; i < 25; ++i) {
        // i * 8 + c takes each value from 0 to 199 once across the threads. As 7 and 200 share no
        // factor, times 7 modulo 200 only shuffles them, so the scores are distinct and out of
        // order. The top one comes from i = 7, c = 1: 57 * 7 = 399, which leaves 199, with many
        // lower scores still to follow it.
        auto result = UploadScore(client, "HOT|KEY", std::to_string((i * 8 + c) * 7 % 200) + ".5", kSecret);
        if (result && result->status == 200) ++acknowledged;
      }
    });
  for (std::thread& t : clients) t.join();
  // Uploads that lose to a higher score are answered 200 too, so all 8 * 25 must count.
  EXPECT_EQ(acknowledged, 200);
  EXPECT_EQ(Rank("HOT|KEY"), "1|199.5");
}

TEST_P(ScoreServerTest, EqualScoresShareTheBetterRankAndTheEarlierComesFirst) {
  Start();
  EXPECT_EQ(Upload("D|FIRST", "700"), 200);
  EXPECT_EQ(Upload("D|SECOND", "700"), 200);
  EXPECT_EQ(Upload("D|TOP", "900"), 200);
  EXPECT_EQ(Upload("D|LAST", "100"), 200);
  // A rank is one more than the number of keys with a strictly higher score. Only TOP is above the
  // two at 700, so both are 2; three keys are above LAST, so it is 4 and no key is 3.
  EXPECT_EQ(Rank("D|FIRST"), "2|700");
  EXPECT_EQ(Rank("D|SECOND"), "2|700");
  EXPECT_EQ(Rank("D|LAST"), "4|100");
  EXPECT_EQ(Body("/TopScores.php?nrentries=3"), "D|TOP\t900\nD|FIRST\t700\nD|SECOND\t700\n");

  // Time before key, also for equal scores that run past the end of the list: the pauses keep the
  // times apart.
  for (const char* key : {"E|ZED", "E|MAX", "E|AMY"}) {
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    EXPECT_EQ(Upload(key, "800"), 200);
  }
  // The cut after three lines falls inside the tie at 800: the two earliest stay and AMY, the
  // latest, drops out.
  EXPECT_EQ(Body("/TopScores.php?nrentries=3"), "D|TOP\t900\nE|ZED\t800\nE|MAX\t800\n");
  EXPECT_EQ(Body("/TopScores.php?nrentries=6"),
            "D|TOP\t900\nE|ZED\t800\nE|MAX\t800\nE|AMY\t800\nD|FIRST\t700\nD|SECOND\t700\n");
  // Last of the three in the list, yet still second in rank, because place in the list depends on
  // time and rank on score alone.
  EXPECT_EQ(Rank("E|AMY"), "2|800");
}

TEST_P(ScoreServerTest, HashCoversThePlainKeyAndTheScoreTextAsSent) {
  Start();
  // Space, "|" and non-ASCII travel escaped ("+", %7c, %c3%89); the hash is over the plain UTF-8.
  const std::string key = "MY DEVICE|\xc3\x89LA";
  ASSERT_EQ(net::FormEscape(key), "MY+DEVICE%7c%c3%89LA");
  EXPECT_EQ(Upload(key, "12.5"), 200);
  EXPECT_EQ(Rank(key), "1|12.5");
  // Zero is a real score: the key gets a rank, unlike an unknown name with its empty answer.
  EXPECT_EQ(Upload("ABC|ZERO", "0"), 200);
  EXPECT_EQ(Rank("ABC|ZERO"), "2|0");
}

TEST_P(ScoreServerTest, ForgedOrMissingHashIsRefusedAndStoresNothing) {
  Start();
  const std::string key = "ABC|MALLORY";
  const std::string name = "name=" + net::FormEscape(key);
  struct Case {
    const char* what;
    std::string target;
  };
  // The key is well formed in each case, so the 403 comes from the hash. The last case sends 100.0
  // with a hash made over 100: equal as numbers, but different as text.
  const Case cases[] = {
      {"no hash", "/AddScore.php?" + name + "&score=100"},
      {"empty hash", "/AddScore.php?" + name + "&score=100&hash="},
      {"hash of another score", "/AddScore.php?" + name + "&score=999999&hash=" + Md5Hex(key + "100" + kSecret)},
      {"hash without the secret", "/AddScore.php?" + name + "&score=100&hash=" + Md5Hex(key + "100")},
      {"hash of the escaped key",
       "/AddScore.php?" + name + "&score=100&hash=" + Md5Hex(net::FormEscape(key) + "100" + kSecret)},
      {"hash of the number, not the text",
       "/AddScore.php?" + name + "&score=100.0&hash=" + Md5Hex(key + "100" + kSecret)},
  };
  httplib::Client client = server->Client();
  for (const Case& c : cases) {
    auto result = client.Get(c.target);
    ASSERT_TRUE(result) << c.what;
    EXPECT_EQ(result->status, 403) << c.what;
  }
  // Both reads are empty, so a refused upload creates neither a ranked key nor a line in the list.
  EXPECT_EQ(Rank(key), "");
  EXPECT_EQ(Body("/TopScores.php?nrentries=6"), "");
}

TEST_P(ScoreServerTest, UnknownNameGetsAnEmptyBody) {
  Start();
  EXPECT_EQ(Upload("ABC|KNOWN", "5"), 200);
  EXPECT_EQ(Rank("ABC|STRANGER"), "");
  // The whole key is looked up, so the same name behind another device is a stranger.
  EXPECT_EQ(Rank("OTHER DEVICE|KNOWN"), "");
}

TEST_P(ScoreServerTest, BadParametersGet400WithOneLineOfText) {
  Start();
  const std::string longKey(129, 'K');
  // Signs even the bad values correctly. With a wrong hash the upload could be refused with 403,
  // and the case would say nothing about its parameter.
  auto signedUpload = [](const std::string& key, const std::string& score) {
    return "/AddScore.php?name=" + net::FormEscape(key) + "&score=" + score + "&hash=" + Md5Hex(key + score + kSecret);
  };
  const std::string cases[] = {
      "/TopScores.php",
      "/TopScores.php?nrentries=",
      "/TopScores.php?nrentries=0",
      "/TopScores.php?nrentries=101",
      "/TopScores.php?nrentries=six",
      "/TopScores.php?nrentries=6&nrentries=7",
      "/GetRank.php",
      "/GetRank.php?name=",
      "/GetRank.php?name=" + longKey,
      "/AddScore.php?score=1&hash=" + Md5Hex(std::string("1").append(kSecret)),
      signedUpload("ABC|TAB\tNAME", "1"),
      signedUpload("ABC|LINE\nBREAK", "1"),
      signedUpload(longKey, "1"),
      signedUpload("ABC|X", ""),
      signedUpload("ABC|X", "lots"),
      signedUpload("ABC|X", "nan"),
      signedUpload("ABC|X", "inf"),
      signedUpload("ABC|X", "1e999"),
      signedUpload("ABC|X", "1e39"),
      signedUpload("ABC|X", "12abc"),
      signedUpload("ABC|X", std::string(33, '1')),
      signedUpload("ABC|X", "1") + "&name=ABC%7cY",
      // names that are not UTF-8: a stray byte, an overlong "/", a surrogate, a cut-off sequence
      signedUpload("ABC|\xff", "1"),
      signedUpload("ABC|\xc0\xaf", "1"),
      signedUpload("ABC|\xed\xa0\x80", "1"),
      signedUpload("ABC|\xe2\x82", "1"),
      "/GetRank.php?name=ABC%7c%ff",
  };
  httplib::Client client = server->Client();
  for (const std::string& target : cases) {
    auto result = client.Get(target);
    ASSERT_TRUE(result) << target;
    EXPECT_EQ(result->status, 400) << target;
    EXPECT_FALSE(result->body.empty()) << target;
    // The first line break must be the last character, which makes the body exactly one line. An
    // empty body would pass this check, as npos equals size() - 1 when the size is 0, hence the
    // separate check above.
    EXPECT_EQ(result->body.find('\n'), result->body.size() - 1) << target << ": " << result->body;
  }
  // 100 entries are accepted where 101 was refused. The empty list also shows that none of the bad
  // uploads was stored.
  EXPECT_EQ(Body("/TopScores.php?nrentries=100"), "");
  EXPECT_EQ(Body("/TopScores.php?nrentries=+6"), "");  // what a lenient client might send still works

  auto unknown = client.Get("/Other.php");
  ASSERT_TRUE(unknown);
  EXPECT_EQ(unknown->status, 404);
}

TEST_P(ScoreServerTest, DeletingNeedsTheConfiguredAdminToken) {
  Start({"--admin-token-file", (dir.path() / "admin-token").string()});
  ASSERT_EQ(Upload("ABC|ANNA", "10"), 200);
  httplib::Client client = server->Client();

  auto none = client.Get("/DeleteRecords.php");
  ASSERT_TRUE(none);
  EXPECT_EQ(none->status, 401);
  auto wrong = client.Get("/DeleteRecords.php", {{"Authorization", "Bearer not-the-admin-token"}});
  ASSERT_TRUE(wrong);
  EXPECT_EQ(wrong->status, 403);
  // The right token in the query counts as no token at all: 401 as without a header, not the 403
  // of a wrong one.
  auto inQuery = client.Get(std::string("/DeleteRecords.php?token=") + kAdminToken);
  ASSERT_TRUE(inQuery);
  EXPECT_EQ(inQuery->status, 401);
  // Three refused requests later, the score is still there.
  EXPECT_EQ(Rank("ABC|ANNA"), "1|10");

  auto right = client.Get("/DeleteRecords.php", {{"Authorization", std::string("Bearer ") + kAdminToken}});
  ASSERT_TRUE(right);
  EXPECT_EQ(right->status, 200);
  EXPECT_EQ(Rank("ABC|ANNA"), "");
  EXPECT_EQ(Body("/TopScores.php?nrentries=6"), "");
  EXPECT_EQ(server->Log().find(kAdminToken), std::string::npos) << "the token must never be logged";
}

TEST_P(ScoreServerTest, DeletingIsSwitchedOffWithoutAnAdminToken) {
  Start();
  ASSERT_EQ(Upload("ABC|ANNA", "10"), 200);
  httplib::Client client = server->Client();
  // The token is the right one and its file lies in the data directory, but the server was started
  // without the option that names it, so the answer is 403 and the score stays.
  auto result = client.Get("/DeleteRecords.php", {{"Authorization", std::string("Bearer ") + kAdminToken}});
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 403);
  EXPECT_EQ(Rank("ABC|ANNA"), "1|10");
}

TEST_P(ScoreServerTest, TheLogSumsTheRequestsUpAndTheAccessLogHasOneLineEachNeverTheSecret) {
  const std::filesystem::path accessLog = dir.path() / "access.log";
  Start({"--access-log", accessLog.string()});
  ASSERT_EQ(Upload("ABC|ANNA", "10"), 200);
  Rank("ABC|ANNA");
  Rank("ABC|BOB");
  httplib::Client client = server->Client();
  // The fourth request, refused for its missing name, has to show up in the counts and in the
  // access log like the three answered with 200.
  ASSERT_EQ(client.Get("/GetRank.php")->status, 400);
  // The server has to end before the logs are read: the summary of these requests and the
  // "stopped" line are both expected in what it leaves behind.
  ASSERT_EQ(server->Stop(), 0);

  std::string log = server->Log();
  EXPECT_EQ(log.find("/GetRank.php"), std::string::npos) << "no line per request in the server's own log\n" << log;
  EXPECT_NE(log.find(": 4 requests: AddScore 200 1; GetRank 200 2, 400 1; p50 "), std::string::npos) << log;
  EXPECT_NE(log.find("stopped\n"), std::string::npos);

  std::ifstream file(accessLog);
  std::string access((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The common log format, the answer time after it. The signature is not written: a line copied
  // from the log is no request anyone can replay.
  const std::regex upload(
      R"(127\.0\.0\.1 - - \[\d\d/\w{3}/\d{4}:\d\d:\d\d:\d\d \+0000\] )"
      R"("GET /AddScore\.php\?name=ABC%7cANNA&score=10&hash=redacted HTTP/1\.1" 200 7 \d+\.\d{6}\n)");
  EXPECT_TRUE(std::regex_search(access, upload)) << access;
  // The 4 after the status is the length of the body "1|10".
  EXPECT_NE(access.find("\"GET /GetRank.php?name=ABC%7cANNA HTTP/1.1\" 200 4 "), std::string::npos) << access;
  EXPECT_EQ(std::count(access.begin(), access.end(), '\n'), 4) << access;
  for (const std::string& text : {log, access}) {
    // The hash is rebuilt as the upload signed it, over key, score text and secret, and searched
    // for in both logs.
    EXPECT_EQ(text.find(Md5Hex(std::string("ABC|ANNA10") + kSecret)), std::string::npos) << text;
    EXPECT_EQ(text.find(kSecret), std::string::npos) << "the secret must never be logged";
  }
}

TEST_P(ScoreServerTest, ScoresSurviveARestart) {
  Start();
  ASSERT_EQ(Upload("ABC|ANNA", "10"), 200);
  ASSERT_EQ(Upload("ABC|BOB", "20"), 200);
  ASSERT_EQ(server->Stop(), 0);
  // Only the server goes. A Redis or cluster of this case keeps running in the fixture, while the
  // embedded store has just the data directory to bring the scores back from.
  server.reset();
  Start();
  EXPECT_EQ(Body("/TopScores.php?nrentries=6"), "ABC|BOB\t20\nABC|ANNA\t10\n");
}

INSTANTIATE_TEST_SUITE_P(Stores, ScoreServerTest, ::testing::Values(Store::Embedded, Store::Redis, Store::Cluster),
                         [](const ::testing::TestParamInfo<Store>& param) {
                           // These become part of the test names, which take only letters, digits
                           // and underscores, so the wording of PrintTo with its spaces would not
                           // do.
                           return param.param == Store::Embedded ? "Embedded"
                                  : param.param == Store::Redis  ? "Redis"
                                                                 : "RedisCluster";
                         });

TEST(ScoreServerStart, RefusesToStartWithoutItsSecretUnlessAskedToCreateOne) {
  TempDir dir;
  FinishedRun missing = RunServerToEnd({"--data-dir", dir.path().string(), "--port", "0"}, dir.path() / "a.log");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.output.find("no secret file " + (dir.path() / "secret").string()), std::string::npos)
      << missing.output;
  // The refused start must not leave a new secret behind, or the next start would succeed with one
  // nobody asked for.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "secret"));

  // The line break is not part of the secret: the message expected below counts 12 characters, not
  // 13.
  std::ofstream(dir.path() / "short") << "only-12-char\n";
  FinishedRun tooShort = RunServerToEnd(
      {"--data-dir", dir.path().string(), "--secret-file", (dir.path() / "short").string()}, dir.path() / "b.log");
  EXPECT_EQ(tooShort.exitCode, 1);
  EXPECT_NE(tooShort.output.find("has 12 characters"), std::string::npos) << tooShort.output;
  EXPECT_EQ(tooShort.output.find("only-12-char"), std::string::npos) << "a secret is never quoted";

  {
    // The inner scope destroys this server before the file it created is read.
    ServerProcess created({"--data-dir", dir.path().string(), "--create-secret"}, dir.path() / "c.log");
    EXPECT_NE(created.Log().find("created a new upload secret in"), std::string::npos);
  }
  std::ifstream in(dir.path() / "secret");
  std::string secret;
  std::getline(in, secret);
  EXPECT_EQ(secret.size(), 22u);
  // Compared for equality, so a single extra permission bit for the group or others fails the
  // test.
  EXPECT_EQ(std::filesystem::status(dir.path() / "secret").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(ScoreServerStart, AnswersBadOptionsWithUsageAndExitCode2) {
  TempDir dir;
  FinishedRun bad = RunServerToEnd({"--no-such-option"}, dir.path() / "a.log");
  // Bad options end with 2, apart from the 1 of a missing or short secret, so a calling script can
  // tell them apart. Asking for help is no error and ends with 0.
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.output.find("unknown option \"--no-such-option\""), std::string::npos) << bad.output;
  EXPECT_NE(bad.output.find("usage: snail-score-server"), std::string::npos);
  FinishedRun help = RunServerToEnd({"--help"}, dir.path() / "b.log");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--admin-token-file"), std::string::npos);
}

}  // namespace
}  // namespace snail::test
