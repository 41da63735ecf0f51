// The score server on Redis: several processes sharing one board, a board of the earlier layout,
// the checks and the wait for a loading Redis before it serves, read replicas, and a Redis that
// goes away and comes back while it serves.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "RedisBoard.h"
#include "RedisClusterBoard.h"
#include "RedisConnection.h"
#include "RedisReplicas.h"
#include "platform/net/FormEscape.h"
#include "server/RedisProcess.h"
#include "support/FreePort.h"
#include "support/TempDir.h"
#include "support/server/ServerProcess.h"

namespace snail::test {
namespace {

// Written to the secret file by the fixture and passed to UploadScore, so server and clients agree
// on it.
constexpr const char* kSecret = "redis-tests-secret-22c";

class RedisStoreTest : public ::testing::Test {
 protected:
  RedisStoreTest() { std::ofstream(dir.path() / "secret") << kSecret << "\n"; }

  std::vector<std::string> Args(const RedisProcess& redis, std::vector<std::string> extra = {}) {
    return Args(redis.store(), std::move(extra));
  }
  std::vector<std::string> Args(const RedisCluster& cluster) { return Args(cluster.store(), {}); }
  std::vector<std::string> Args(const std::string& store, std::vector<std::string> extra) {
    std::vector<std::string> args = {"--data-dir", dir.path().string(), "--threads", "2", "--store", store};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }

  TempDir dir;
};

// Opens a new client for each request, so no connection left from before an outage is reused.
// Without an answer the status is -1 and the body a text that no expected value equals.
std::string Get(const ServerProcess& server, const std::string& target, int* status = nullptr) {
  httplib::Client client = server.Client();
  auto result = client.Get(target);
  if (status) *status = result ? result->status : -1;
  return result ? result->body : "(no answer)";
}

// Whether the server's log shows `text` within a few seconds (it is written every 100 ms).
bool LogShows(const ServerProcess& server, const std::string& text) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (server.Log().find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Looks once more after the loop, so that a text which arrived just as time ran out still
  // counts.
  return server.Log().find(text) != std::string::npos;
}

std::string Rank(const ServerProcess& server, const std::string& key) {
  // The keys contain "|", so they have to be escaped for the query string.
  return Get(server, "/GetRank.php?name=" + net::FormEscape(key));
}

TEST_F(RedisStoreTest, ThreeProcessesOnOneRedisHoldTheBoardOneProcessWould) {
  RedisProcess redis(dir.path());
  std::vector<std::unique_ptr<ServerProcess>> servers;
  for (int i = 0; i < 3; ++i)
    servers.push_back(
        // The clients raise the hot keys far faster and further than a player could.
        std::make_unique<ServerProcess>(
            Args(redis, {"--max-raises-per-minute", "off", "--max-raise", "off", "--max-first-score", "off"}),
            dir.path() / ("server" + std::to_string(i) + ".log")));

  // 12 clients upload over the three processes at once: four hot keys that every client raises,
  // and keys of their own. The highest score per key is what every process must agree on.
  constexpr int kClients = 12;
  constexpr int kRounds = 40;
  std::mutex mutex;
  std::map<std::string, double> highestAcknowledged;
  std::atomic<int> failures = 0;
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c)
    clients.emplace_back([&, c] {
      std::vector<httplib::Client> links;
      for (auto& server : servers) links.push_back(server->Client());
      for (int i = 0; i < kRounds; ++i) {
        // Hot keys get scores in a scrambled order; own keys rise and fall.
        std::string hot = "HOT|K" + std::to_string(i % 4);
        int hotScore = (i * kClients + c) * 37 % (kRounds * kClients) + (i % 4 + 1) * 100000;
        std::string own = "OWN|C" + std::to_string(c) + "K" + std::to_string(i % 5);
        int ownScore = ((i * 7) % kRounds) * 1000 + c;
        for (auto [key, score] : {std::pair{hot, hotScore}, std::pair{own, ownScore}}) {
          httplib::Client& link = links[static_cast<std::size_t>(i + c) % links.size()];
          std::string text = std::to_string(score);
          auto result = UploadScore(link, key, text, kSecret);
          if (!result || result->status != 200) {
            ++failures;
            continue;
          }
          std::lock_guard lock(mutex);
          double& highest = highestAcknowledged.try_emplace(key, score).first->second;
          highest = std::max(highest, static_cast<double>(score));
        }
      }
    });
  for (std::thread& client : clients) client.join();
  ASSERT_EQ(failures, 0);

  // The board a single process would hold: the highest score per key, ranked by the shared rule.
  std::vector<std::pair<double, std::string>> expected;
  for (const auto& [key, score] : highestAcknowledged) expected.emplace_back(score, key);
  std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [score, key] : expected) {
    auto higher =
        std::count_if(expected.begin(), expected.end(), [&, score = score](const auto& e) { return e.first > score; });
    std::string want = std::to_string(higher + 1) + "|" + std::to_string(static_cast<long>(score));
    for (auto& server : servers) ASSERT_EQ(Rank(*server, key), want) << key;
  }
  // Scores of hot keys are apart from each other and from every own key, so the top order is fixed.
  std::string top;
  for (std::size_t i = 0; i < 4; ++i)
    top += expected[i].second + "\t" + std::to_string(static_cast<long>(expected[i].first)) + "\n";
  for (auto& server : servers) EXPECT_EQ(Get(*server, "/TopScores.php?nrentries=4"), top);
}

// Redis forgets its scripts on SCRIPT FLUSH (or a restart): each kind of request still runs, its
// script sent whole in place of its SHA1.
TEST_F(RedisStoreTest, EveryRequestRunsAfterRedisHasForgottenTheScripts) {
  RedisProcess redis(dir.path());
  ServerProcess server(Args(redis), dir.path() / "server.log");
  httplib::Client client = server.Client();
  auto forget = [&] { ASSERT_EQ(redis.Connect()->Command({"SCRIPT", "FLUSH"}).text, "OK"); };
  forget();
  auto stored = UploadScore(client, "FORGOT|A", "750", kSecret);
  ASSERT_TRUE(stored && stored->status == 200);
  forget();
  EXPECT_EQ(Rank(server, "FORGOT|A"), "1|750");
  forget();
  EXPECT_EQ(Get(server, "/TopScores.php?nrentries=3"), "FORGOT|A\t750\n");
}

// The text of a board file, and of an export.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

TEST_F(RedisStoreTest, ABoardOfTheEarlierLayoutIsMovedOverWithItsTimesOnTheFirstStart) {
  RedisProcess redis(dir.path());
  {
    auto connection = redis.Connect();
    // Members of 13 digits of time and the key, scored with the negated score.
    for (auto [key, negated, ms] :
         {std::tuple{"OLD|ZED", "-700", "1700000000001"}, std::tuple{"OLD|AMY", "-700", "1700000000002"},
          std::tuple{"OLD|TOP", "-900.5", "1700000000003"}}) {
      ASSERT_EQ(connection->Command({"ZADD", server::RedisBoard::kOldOrderKey, negated, std::string(ms) + key}).integer,
                1);
      connection->Command({"HSET", server::RedisBoard::kOldTimesKey, key, ms});
    }
  }
  {
    ServerProcess served(Args(redis), dir.path() / "moved.log");
    EXPECT_TRUE(LogShows(served, "board: moved 3 scores of the earlier layout")) << served.Log();
    EXPECT_EQ(Get(served, "/TopScores.php?nrentries=3"), "OLD|TOP\t900.5\nOLD|ZED\t700\nOLD|AMY\t700\n");
    EXPECT_EQ(Rank(served, "OLD|AMY"), "2|700");
  }
  // Moved once: the next start finds only the new layout, and an export keeps each time.
  FinishedRun exported =
      RunServerToEnd(Args(redis, {"--export", (dir.path() / "board.txt").string()}), dir.path() / "export.log");
  EXPECT_EQ(exported.exitCode, 0) << exported.output;
  EXPECT_EQ(exported.output.find("earlier layout"), std::string::npos) << exported.output;
  EXPECT_EQ(ReadText(dir.path() / "board.txt"),
            "snail-score-board 1\nOLD|TOP\t900.5\t1700000000003\nOLD|ZED\t700\t1700000000001\n"
            "OLD|AMY\t700\t1700000000002\n");
}

TEST_F(RedisStoreTest, ABoardOfFixedTimeBucketsIsMovedBucketByBucketKeepingItsTimes) {
  RedisProcess redis(dir.path());
  {
    auto connection = redis.Connect();
    // The earlier layout: the times in 16 381 hashes, a key's hash from its bytes modulo 16 381.
    auto bucket = [](const std::string& key) {
      unsigned h = 0;
      for (char c : key) h = (h * 257 + static_cast<unsigned char>(c)) % server::RedisBoard::kFixedTimeBuckets;
      return server::RedisBoard::kFixedTimesPrefix + std::to_string(h);
    };
    // Equal scores whose times run against their keys' order, a time left of a key no longer on
    // the board, and a key whose time a newer server has written since (the later one stays).
    for (auto [key, negated, ms] :
         {std::tuple{"FIX|ZED", "-700", "1700000000001"}, std::tuple{"FIX|AMY", "-700", "1700000000002"},
          std::tuple{"FIX|BOB", "-700", "1700000000003"}, std::tuple{"FIX|TOP", "-900.5", "1700000000004"}}) {
      connection->Command({"ZADD", server::RedisBoard::kScoresKey, negated, key});
      connection->Command({"HSET", bucket(key), key, ms});
    }
    connection->Command({"HSET", bucket("FIX|GONE"), "FIX|GONE", "1700000000005"});
    connection->Command({"SET", server::RedisBoard::kTimesKey, "1"});
    connection->Command({"HSET", std::string(server::RedisBoard::kTimesKey) + ":0", "FIX|BOB", "1700000000009"});
  }
  {
    ServerProcess served(Args(redis), dir.path() / "moved.log");
    EXPECT_TRUE(LogShows(served, "board: moved the times of 4 scores from 5 buckets")) << served.Log();
    EXPECT_EQ(Get(served, "/TopScores.php?nrentries=4"), "FIX|TOP\t900.5\nFIX|ZED\t700\nFIX|AMY\t700\nFIX|BOB\t700\n");
    EXPECT_EQ(Rank(served, "FIX|AMY"), "2|700");
  }
  auto connection = redis.Connect();
  server::RedisCommand fixed = {"EXISTS"};
  for (unsigned i = 0; i < server::RedisBoard::kFixedTimeBuckets; ++i)
    fixed.push_back(server::RedisBoard::kFixedTimesPrefix + std::to_string(i));
  EXPECT_EQ(connection->Command(fixed).integer, 0);
  // Moved once: the next start finds nothing to move, and an export keeps each time.
  FinishedRun exported =
      RunServerToEnd(Args(redis, {"--export", (dir.path() / "board.txt").string()}), dir.path() / "export.log");
  EXPECT_EQ(exported.exitCode, 0) << exported.output;
  EXPECT_EQ(exported.output.find("moved"), std::string::npos) << exported.output;
  EXPECT_EQ(ReadText(dir.path() / "board.txt"),
            "snail-score-board 1\nFIX|TOP\t900.5\t1700000000004\nFIX|ZED\t700\t1700000000001\n"
            "FIX|AMY\t700\t1700000000002\nFIX|BOB\t700\t1700000000009\n");
}

TEST_F(RedisStoreTest, TheTimeBucketsGrowWithTheBoardAndEveryTimeIsFoundAgain) {
  RedisProcess redis(dir.path());
  std::ofstream(dir.path() / "admin-token") << "board-admin-token\n";
  // 3000 keys over 50 scores, their times in no order of the keys'; a board file lists them best
  // first, equal scores by time, as the export must give them back.
  constexpr int kKeys = 3000;
  constexpr int kUploaded = 200;
  std::vector<std::tuple<int, long long, std::string>> rows;
  for (int i = 0; i < kKeys; ++i)
    rows.emplace_back(i % 50, 1700000000000LL + (i * 7919LL) % kKeys, "GROW|P" + std::to_string(i));
  auto best = [](const auto& a, const auto& b) {
    return std::get<0>(a) != std::get<0>(b) ? std::get<0>(a) > std::get<0>(b) : std::get<1>(a) < std::get<1>(b);
  };
  std::sort(rows.begin(), rows.end(), best);
  auto text = [](const std::vector<std::tuple<int, long long, std::string>>& board) {
    std::string out = "snail-score-board 1\n";
    for (const auto& [score, ms, key] : board)
      out += key + "\t" + std::to_string(score) + "\t" + std::to_string(ms) + "\n";
    return out;
  };
  std::ofstream(dir.path() / "in.txt") << text(rows);
  FinishedRun imported =
      RunServerToEnd(Args(redis, {"--import", (dir.path() / "in.txt").string()}), dir.path() / "import.log");
  ASSERT_EQ(imported.exitCode, 0) << imported.output;

  // New keys uploaded through two processes split buckets one by one as the board grows past
  // them; each process takes the count the other left.
  std::vector<std::unique_ptr<ServerProcess>> servers;
  for (int i = 0; i < 2; ++i)
    servers.push_back(
        std::make_unique<ServerProcess>(Args(redis, {"--admin-token-file", (dir.path() / "admin-token").string()}),
                                        dir.path() / ("served" + std::to_string(i) + ".log")));
  for (int i = 0; i < kUploaded; ++i) {
    httplib::Client client = servers[static_cast<std::size_t>(i % 2)]->Client();
    std::string key = "GROW|N" + std::to_string(i);
    auto stored = UploadScore(client, key, "25", kSecret);
    ASSERT_TRUE(stored && stored->status == 200) << key << " " << (stored ? stored->body : "(no answer)");
  }

  // Enough buckets, each packed small, holding every key once.
  auto connection = redis.Connect();
  long long buckets = std::stoll(connection->Command({"GET", server::RedisBoard::kTimesKey}).text);
  EXPECT_GE(buckets * 40, kKeys + kUploaded);
  long long fields = 0, fullest = 0;
  for (long long i = 0; i < buckets; ++i) {
    long long held =
        connection->Command({"HLEN", std::string(server::RedisBoard::kTimesKey) + ":" + std::to_string(i)}).integer;
    fields += held;
    fullest = std::max(fullest, held);
  }
  EXPECT_EQ(fields, kKeys + kUploaded);
  EXPECT_LE(fullest, 128);

  // Every time is found again: the imported ones as they were, the uploaded ones from Redis's clock,
  // later than any imported and in the order of their uploads.
  FinishedRun exported =
      RunServerToEnd(Args(redis, {"--export", (dir.path() / "out.txt").string()}), dir.path() / "export.log");
  ASSERT_EQ(exported.exitCode, 0) << exported.output;
  std::vector<std::tuple<int, long long, std::string>> back;
  std::istringstream lines(ReadText(dir.path() / "out.txt"));
  std::string line;
  std::getline(lines, line);
  long long lastUploaded = 0;
  int uploaded = 0;
  for (std::string key, score, ms;
       std::getline(lines, key, '\t') && std::getline(lines, score, '\t') && std::getline(lines, ms);) {
    if (key.rfind("GROW|N", 0) != 0) {
      back.emplace_back(std::stoi(score), std::stoll(ms), key);
      continue;
    }
    EXPECT_GE(std::stoll(ms), lastUploaded) << key;
    EXPECT_GT(std::stoll(ms), 1700000000000LL + kKeys) << key;
    lastUploaded = std::stoll(ms);
    ++uploaded;
  }
  EXPECT_EQ(uploaded, kUploaded);
  EXPECT_EQ(text(back), text(rows));

  std::string top;
  for (std::size_t i = 0; i < 5; ++i) top += std::get<2>(rows[i]) + "\t49\n";
  EXPECT_EQ(Get(*servers[0], "/TopScores.php?nrentries=5"), top);
  auto deleted = servers[1]->Client().Get("/DeleteRecords.php", {{"Authorization", "Bearer board-admin-token"}});
  ASSERT_TRUE(deleted && deleted->status == 200);
  // Nothing is left but the count of buckets, back at one.
  EXPECT_EQ(connection->Command({"DBSIZE"}).integer, 1);
  EXPECT_EQ(connection->Command({"GET", server::RedisBoard::kTimesKey}).text, "1");
}

// Polls `target` until it answers `want` (a replica catching up), or a few seconds have passed.
std::string AnswerWithin(const ServerProcess& server, const std::string& target, const std::string& want) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::string answer;
  while ((answer = Get(server, target)) != want && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return answer;
}

TEST_F(RedisStoreTest, ReadsGoToAReplicaAndToThePrimaryWithOneLineWhileTheReplicaIsGone) {
  const std::string port = std::to_string(FreeLoopbackPort());
  std::filesystem::create_directories(dir.path() / "primary");
  std::filesystem::create_directories(dir.path() / "replica");
  // The first copy of the data goes to a replica at once, not after Redis's default pause.
  RedisProcess primary(dir.path() / "primary",
                       {"--port", port, "--bind", "127.0.0.1", "--repl-diskless-sync-delay", "0"});
  RedisProcess replica(dir.path() / "replica", {"--replicaof", "127.0.0.1", port});
  {
    auto connection = replica.Connect();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (connection->Command({"INFO", "replication"}).text.find("master_link_status:up") == std::string::npos)
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the replica did not catch up";
  }
  ServerProcess served(Args(primary, {"--read-store", replica.store()}), dir.path() / "replicated.log");
  httplib::Client client = served.Client();
  auto uploaded = UploadScore(client, "REP|ANNA", "1500", kSecret);
  ASSERT_TRUE(uploaded && uploaded->status == 200);
  ASSERT_EQ(AnswerWithin(served, "/GetRank.php?name=REP%7cANNA", "1|1500"), "1|1500") << served.Log();
  EXPECT_TRUE(LogShows(served, "board: reading from the replica " + replica.store())) << served.Log();

  // The reads are the replica's: they are answered while the primary hangs.
  primary.Pause();
  EXPECT_EQ(Rank(served, "REP|ANNA"), "1|1500");
  EXPECT_EQ(Get(served, "/TopScores.php?nrentries=6"), "REP|ANNA\t1500\n");
  primary.Resume();

  // Gone: the primary answers, the log says so once, and the replica is back once it runs again.
  replica.Kill();
  for (int i = 0; i < 20; ++i) ASSERT_EQ(Rank(served, "REP|ANNA"), "1|1500") << i;
  auto raised = UploadScore(client, "REP|ANNA", "2500", kSecret);
  ASSERT_TRUE(raised && raised->status == 200);
  EXPECT_EQ(Rank(served, "REP|ANNA"), "1|2500");
  const std::string leftOut = "error: the replica " + replica.store() + " is left out";
  ASSERT_TRUE(LogShows(served, leftOut)) << served.Log();
  std::this_thread::sleep_for(2 * server::RedisReplicas::kCheckEvery);  // checks that find it still gone
  std::string log = served.Log();
  EXPECT_EQ(log.find(leftOut, log.find(leftOut) + 1), std::string::npos) << log;
  EXPECT_EQ(log.find("answering with store errors"), std::string::npos) << log;
  replica.Start();
  EXPECT_TRUE(LogShows(served, "board: reading from the replica " + replica.store() + " again")) << served.Log();
  EXPECT_EQ(AnswerWithin(served, "/TopScores.php?nrentries=6", "REP|ANNA\t2500\n"), "REP|ANNA\t2500\n");
}

TEST_F(RedisStoreTest, AClusterSpreadsTheShardsOverItsNodesAndANodeRestartLosesNoAcknowledgedScore) {
  RedisCluster cluster(dir.path());
  // The shards' hash slots as the cluster computes them.
  auto connection = cluster.node(0).Connect();
  for (unsigned shard = 0; shard < server::RedisClusterBoard::kShards; ++shard) {
    std::string key = server::RedisClusterBoard::ScoresKey(shard);
    EXPECT_EQ(connection->Command({"CLUSTER", "KEYSLOT", key}).integer, server::RedisClusterBoard::HashSlot(key));
  }
  ServerProcess served(Args(cluster), dir.path() / "cluster.log");
  EXPECT_NE(served.Log().find(" shards on 3 nodes, 0 scores"), std::string::npos) << served.Log();
  httplib::Client client = served.Client();
  constexpr int kKeys = 40;
  for (int i = 0; i < kKeys; ++i) {
    auto stored = UploadScore(client, "CL|P" + std::to_string(i), std::to_string(1000 + i * 10), kSecret);
    ASSERT_TRUE(stored && stored->status == 200) << i;
  }
  EXPECT_EQ(Rank(served, "CL|P0"), std::to_string(kKeys) + "|1000");

  // A node killed and started again on its files: while it is away its shards answer 500, then
  // everything is there again.
  cluster.node(1).Kill();
  int refused = 0;
  for (int i = 0; i < kKeys; ++i) {
    int status = 0;
    Get(served, "/GetRank.php?name=CL%7cP" + std::to_string(i), &status);
    refused += status == 500;
    EXPECT_TRUE(status == 200 || status == 500) << status;
  }
  EXPECT_GT(refused, 0);
  cluster.node(1).Start();
  cluster.WaitUntilServing();
  for (int i = 0; i < kKeys; ++i) {
    std::string want = std::to_string(kKeys - i) + "|" + std::to_string(1000 + i * 10);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::string rank;
    while ((rank = Rank(served, "CL|P" + std::to_string(i))) != want && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(rank, want) << i;
  }
  EXPECT_EQ(Get(served, "/TopScores.php?nrentries=2"), "CL|P39\t1390\nCL|P38\t1380\n");
}

TEST_F(RedisStoreTest, AClusterBoardOfFixedTimeBucketsIsMovedShardByShardKeepingItsTimes) {
  RedisCluster cluster(dir.path());
  // Three keys of one shard with equal scores, their times in the earlier layout's 1021 hashes of
  // the shard (a key's hash from its bytes modulo 1021), against the order of the keys.
  std::vector<std::string> keys;
  unsigned shard = server::RedisClusterBoard::ShardOf("FIXC|0");
  for (int i = 0; keys.size() < 3; ++i)
    if (server::RedisClusterBoard::ShardOf("FIXC|" + std::to_string(i)) == shard)
      keys.push_back("FIXC|" + std::to_string(i));
  auto connection =
      cluster.node(cluster.NodeOf(server::RedisClusterBoard::HashSlot(server::RedisClusterBoard::ScoresKey(shard))))
          .Connect();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    unsigned h = 0;
    for (char c : keys[i]) h = (h * 257 + static_cast<unsigned char>(c)) % 1021;
    std::string bucket = "snail:{board-" + std::to_string(shard) + "}:times:" + std::to_string(h);
    connection->Command({"ZADD", server::RedisClusterBoard::ScoresKey(shard), "-500", keys[i]});
    connection->Command({"HSET", bucket, keys[i], std::to_string(1700000000009LL - static_cast<long long>(i))});
  }
  ServerProcess served(Args(cluster), dir.path() / "cluster.log");
  EXPECT_TRUE(LogShows(served, "board: moved the times of 3 scores")) << served.Log();
  EXPECT_EQ(Get(served, "/TopScores.php?nrentries=3"), keys[2] + "\t500\n" + keys[1] + "\t500\n" + keys[0] + "\t500\n");
}

// A reshard of the slot of one shard while the server serves: while its keys move the old node
// answers ASK, once it is moved MOVED; the server follows both, reads the layout again with one
// line, and every acknowledged score keeps its rank.
TEST_F(RedisStoreTest, AClusterReshardedWhileServingIsFollowedWithOneLineLosingNoAcknowledgedScore) {
  RedisCluster cluster(dir.path());
  ServerProcess served(Args(cluster), dir.path() / "cluster.log");
  httplib::Client client = served.Client();
  auto key = [](int i) { return "RS|P" + std::to_string(i); };
  constexpr int kKeys = 40;
  std::map<int, int> scores;
  auto upload = [&](int i, int score) {
    auto stored = UploadScore(client, key(i), std::to_string(score), kSecret);
    ASSERT_TRUE(stored && stored->status == 200) << key(i) << " " << (stored ? stored->body : "(no answer)");
    scores[i] = score;
  };
  auto expectRanks = [&](const std::string& when) {
    for (auto [i, score] : scores) {
      long long higher =
          std::count_if(scores.begin(), scores.end(), [&, score = score](auto other) { return other.second > score; });
      EXPECT_EQ(Rank(served, key(i)), std::to_string(higher + 1) + "|" + std::to_string(score))
          << when << " " << key(i);
    }
  };
  for (int i = 0; i < kKeys; ++i) upload(i, 1000 + i * 10);
  unsigned shard = server::RedisClusterBoard::ShardOf(key(0));
  std::vector<int> moving;
  for (int i = 0; i < kKeys; ++i)
    if (server::RedisClusterBoard::ShardOf(key(i)) == shard) moving.push_back(i);
  unsigned slot = server::RedisClusterBoard::HashSlot(server::RedisClusterBoard::ScoresKey(shard));
  std::size_t from = cluster.NodeOf(slot);
  std::size_t to = (from + 1) % 3;
  const std::string reread = "serves slot " + std::to_string(slot) + " on ";

  cluster.MigrateSlot(slot, to);
  for (int i : moving) upload(i, scores[i] + 5);
  expectRanks("while the slot moves");
  EXPECT_EQ(Get(served, "/TopScores.php?nrentries=1"), key(39) + "\t" + std::to_string(scores[39]) + "\n");

  cluster.GiveSlot(slot, to);
  for (int i : moving) upload(i, scores[i] + 2);
  expectRanks("after the move");
  EXPECT_TRUE(LogShows(served, reread));
  std::string log = served.Log();
  std::size_t line = log.find(reread);
  ASSERT_NE(line, std::string::npos) << log;
  EXPECT_NE(log.find("reading its layout again", line), std::string::npos) << log;
  EXPECT_EQ(log.find(reread, line + 1), std::string::npos) << "one line for one move\n" << log;
  std::string scoresKey = server::RedisClusterBoard::ScoresKey(shard);
  EXPECT_EQ(cluster.node(to).Connect()->Command({"ZCARD", scoresKey}).integer, static_cast<long long>(moving.size()));
  EXPECT_EQ(cluster.node(from).Connect()->Command({"CLUSTER", "COUNTKEYSINSLOT", std::to_string(slot)}).integer, 0);
}

// A fake Redis that answers every command with the INFO text of an old version.
class OldRedis {
 public:
  explicit OldRedis(std::filesystem::path socketPath) : path_(std::move(socketPath)) {
    // Binding and listening happen in the constructor, before the thread starts, so a server
    // started right after it can connect without a retry.
    listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path_.c_str());
    EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(listener_, 4), 0);
    thread_ = std::thread([this] {
      // Serves a single connection and then ends, which is enough for one server that gives up
      // after its check.
      int peer = accept(listener_, nullptr, nullptr);
      if (peer < 0) return;
      const std::string info = "# Server\r\nredis_version:4.0.14\r\n";
      // A bulk string of the Redis protocol: a dollar sign, the length in bytes, then the data.
      // The info text has 32 bytes, so the reply starts with $32.
      const std::string reply = "$" + std::to_string(info.size()) + "\r\n" + info + "\r\n";
      char buffer[512];
      // Sends one reply per read without looking at the command. The loop ends when the server
      // closes its side.
      while (read(peer, buffer, sizeof buffer) > 0)
        if (write(peer, reply.data(), reply.size()) < 0) break;
      close(peer);
    });
  }
  ~OldRedis() {
    // On Linux the shutdown wakes a thread still blocked in accept. Without it the join below
    // would wait forever if no server had connected.
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    thread_.join();
  }

 private:
  std::filesystem::path path_;
  int listener_ = -1;
  std::thread thread_;
};

TEST_F(RedisStoreTest, RefusesToStartWithOneClearLineOnARedisItCannotTrust) {
  auto refusal = [&](std::vector<std::string> args) {
    FinishedRun run = RunServerToEnd(std::move(args), dir.path() / "refused.log");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    std::size_t lines = static_cast<std::size_t>(std::count(run.output.begin(), run.output.end(), '\n'));
    EXPECT_EQ(lines, 1u) << run.output;
    return run.output;
  };
  const std::string base[] = {"--data-dir", dir.path().string()};
  auto with = [&](std::vector<std::string> more) {
    std::vector<std::string> args(std::begin(base), std::end(base));
    args.insert(args.end(), more.begin(), more.end());
    return args;
  };

  std::string missing = (dir.path() / "nobody.sock").string();
  EXPECT_NE(refusal(with({"--store", "unix:" + missing})).find("cannot reach Redis at unix:" + missing),
            std::string::npos);
  {
    std::filesystem::create_directories(dir.path() / "old");
    OldRedis old(dir.path() / "old" / "redis.sock");
    EXPECT_NE(refusal(with({"--store", "unix:" + (dir.path() / "old" / "redis.sock").string()}))
                  .find("is version 4.0.14; the score server needs Redis 6.2 or later"),
              std::string::npos);
  }
  {
    std::filesystem::create_directories(dir.path() / "no-aof");
    RedisProcess noAof(dir.path() / "no-aof", {"--appendonly", "no"});
    EXPECT_NE(refusal(with({"--store", noAof.store()})).find("keeps no append-only file"), std::string::npos);
  }
  {
    std::filesystem::create_directories(dir.path() / "everysec");
    RedisProcess everySecond(dir.path() / "everysec");
    EXPECT_NE(refusal(with({"--store", everySecond.store(), "--redis-fsync", "always"}))
                  .find("has appendfsync everysec; the score server needs always"),
              std::string::npos);
    // The same Redis is enough for the default.
    ServerProcess served(with({"--store", everySecond.store()}), dir.path() / "served.log");
    EXPECT_NE(served.Log().find("(appendonly, appendfsync everysec)"), std::string::npos) << served.Log();
  }
}

TEST_F(RedisStoreTest, AServerStartedWhileRedisLoadsWaitsForItAndSaysSoOnce) {
  RedisProcess redis(dir.path());
  {
    ServerProcess served(Args(redis), dir.path() / "first.log");
    httplib::Client client = served.Client();
    auto stored = UploadScore(client, "LOAD|ANNA", "1500", kSecret);
    ASSERT_TRUE(stored && stored->status == 200);
  }
  {
    // Enough keys, rewritten into the snapshot part of the append-only file, that loading them
    // with a delay each takes over a second.
    auto connection = redis.Connect();
    std::vector<std::string> fill;
    for (int i = 0; i < 1500; ++i)
      fill.push_back(server::RedisConnection::Format({"SET", "fill" + std::to_string(i), "x"}));
    connection->Pipeline(fill);
    connection->Command({"BGREWRITEAOF"});
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (connection->Command({"INFO", "persistence"}).text.find("aof_rewrite_in_progress:0") == std::string::npos ||
           connection->Command({"INFO", "persistence"}).text.find("aof_rewrite_scheduled:0") == std::string::npos)
      ASSERT_LT(std::chrono::steady_clock::now(), deadline);
  }
  redis.Kill();
  redis.StartLoadingSlowly(1000);
  {
    ServerProcess served(Args(redis), dir.path() / "waiting.log");
    EXPECT_EQ(Rank(served, "LOAD|ANNA"), "1|1500");
    const std::string said = "is loading its data; waiting up to 60 s for it";
    std::string log = served.Log();
    ASSERT_NE(log.find(said), std::string::npos) << log;
    EXPECT_EQ(log.find(said, log.find(said) + 1), std::string::npos) << log;
  }
  // A deadline that passes ends the start with one line.
  redis.Kill();
  redis.StartLoadingSlowly(1000);
  FinishedRun run = RunServerToEnd(Args(redis, {"--redis-loading-wait", "0"}), dir.path() / "impatient.log");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("is still loading its data after 0 s (--redis-loading-wait)"), std::string::npos)
      << run.output;
}

TEST_F(RedisStoreTest, ARedisThatGoesAwayGivesStoreErrorsAndIsRejoinedLosingNoAcknowledgedScore) {
  // With appendfsync always, an acknowledged score is in Redis's file before the answer goes out.
  RedisProcess redis(dir.path(), {"--appendfsync", "always"});
  // The server is told to demand the same setting, so it would refuse to start if Redis were
  // configured more weakly.
  ServerProcess server(Args(redis, {"--redis-fsync", "always"}), dir.path() / "server.log");

  std::mutex mutex;
  std::vector<std::pair<std::string, std::string>> acknowledged;
  std::atomic<int> refused = 0;
  std::atomic<bool> stop = false;
  std::vector<std::thread> clients;
  for (int c = 0; c < 4; ++c)
    clients.emplace_back([&, c] {
      httplib::Client client = server.Client();
      // Every upload has a new key, so each acknowledged score can be looked up by itself later.
      // An upload without any answer is counted neither as acknowledged nor as refused.
      for (int i = 0; !stop; ++i) {
        std::string key = "BACK|C" + std::to_string(c) + "N" + std::to_string(i);
        std::string score = std::to_string(i) + ".5";
        auto result = UploadScore(client, key, score, kSecret);
        if (result && result->status == 200) {
          std::lock_guard lock(mutex);
          acknowledged.emplace_back(key, score);
        } else if (result && result->status == 500) {
          ++refused;
        }
      }
    });
  // Polls for up to 30 seconds and returns the condition's final state, so a timeout shows up as
  // false in the caller's check.
  auto waitFor = [](auto condition) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return condition();
  };
  auto acknowledgedCount = [&] {
    std::lock_guard lock(mutex);
    return acknowledged.size();
  };
  // Makes sure there are acknowledged scores to lose before Redis is killed.
  ASSERT_TRUE(waitFor([&] { return acknowledgedCount() >= 100; }));
  redis.Kill();
  // Waits for real 500 answers: requests that were merely cut off do not raise this count.
  ASSERT_TRUE(waitFor([&] { return refused >= 20; }));
  // While Redis is away every request gets the store's error answer, none hangs.
  int status = 0;
  // %7c is the escaped "|". The key may well exist, but with Redis away the server must report an
  // error and not an unknown name.
  Get(server, "/GetRank.php?name=BACK%7cC0N0", &status);
  EXPECT_EQ(status, 500);
  Get(server, "/TopScores.php?nrentries=6", &status);
  EXPECT_EQ(status, 500);

  redis.Start();
  // Counted only after Start has returned, so the 100 further uploads show that the server keeps
  // working with the restarted Redis.
  std::size_t before = acknowledgedCount();
  EXPECT_TRUE(waitFor([&] { return acknowledgedCount() >= before + 100; })) << "the server did not rejoin Redis";
  // The clients loop until this is set, so it has to come before the joins.
  stop = true;
  for (std::thread& client : clients) client.join();
  EXPECT_TRUE(LogShows(server, "connected to Redis at " + redis.store() + " again")) << server.Log();

  std::size_t missing = 0;
  for (const auto& [key, score] : acknowledged)
    if (Rank(server, key).find("|" + score) == std::string::npos) ++missing;
  EXPECT_EQ(missing, 0u) << "of " << acknowledged.size() << " acknowledged uploads";
}

TEST_F(RedisStoreTest, AHungRedisIsGivenUpOnWithinSecondsAndRejoinedWhenItRunsAgain) {
  RedisProcess redis(dir.path());
  ServerProcess server(Args(redis), dir.path() / "server.log");
  httplib::Client client = server.Client();
  ASSERT_EQ(UploadScore(client, "HUNG|BEFORE", "5", kSecret)->status, 200);

  // A stopped process keeps its connections open, so the server sees no error, only silence, and
  // has to give up by its own time limit.
  redis.Pause();
  auto start = std::chrono::steady_clock::now();
  int status = 0;
  Get(server, "/GetRank.php?name=HUNG%7cBEFORE", &status);
  EXPECT_EQ(status, 500);
  // The log line expected below names a limit of 2000 ms; five seconds leave room for a slow
  // machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));

  redis.Resume();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::string rank;
  // The key is the only one on the board, so the answer is "1|5" once the server has rejoined;
  // until then the body is something else and the loop asks again.
  while ((rank = Rank(server, "HUNG|BEFORE")) != "1|5" && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(rank, "1|5");
  // Checks the reason too: the request must have failed on the reply limit and not on a lost
  // connection.
  EXPECT_TRUE(LogShows(server, "no reply within 2000 ms")) << server.Log();
}

}  // namespace
}  // namespace snail::test
