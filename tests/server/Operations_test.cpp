// What an operator sees of a running server: its health check, its metrics, the separate admin
// address, its version, and the clients behind a trusted proxy.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "server/RedisProcess.h"
#include "support/TempDir.h"
#include "support/server/ServerProcess.h"

namespace snail::test {
namespace {

constexpr const char* kSecret = "operations-test-secret";

class OperationsTest : public ::testing::Test {
 protected:
  // Written before any Start, as the server takes the secret from its data directory. The newline
  // is no part of it: uploads made with the bare kSecret are accepted.
  OperationsTest() { std::ofstream(dir.path() / "secret") << kSecret << "\n"; }
  ServerProcess Start(std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--data-dir", dir.path().string(), "--threads", "2"};
    args.insert(args.end(), extra.begin(), extra.end());
    return ServerProcess(args, dir.path() / "server.log");
  }
  // The one line per request, which only an access log holds.
  std::string AccessLogPath() const { return (dir.path() / "access.log").string(); }
  std::string AccessLog() const {
    std::ifstream in(AccessLogPath());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  TempDir dir;
};

// Polls `target` until it answers `status`, for at most five seconds.
bool AnswersWithin(httplib::Client& client, const std::string& target, int status) {
  // A request without an answer counts as "not yet" and is tried again after 50 ms. The deadline
  // is checked between requests, so a slow last one may run past it.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    auto result = client.Get(target);
    if (result && result->status == status) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST_F(OperationsTest, HealthFollowsTheStoreAndIsNeverCached) {
  RedisProcess redis(dir.path());
  ServerProcess server = Start({"--store", redis.store()});
  httplib::Client client = server.Client();
  auto healthy = client.Get("/healthz");
  ASSERT_TRUE(healthy);
  EXPECT_EQ(healthy->status, 200);
  EXPECT_EQ(healthy->get_header_value("Cache-Control"), "no-store");

  // Only the store dies. The server itself must keep answering, with a 503 rather than a dropped
  // connection.
  redis.Kill();
  auto sick = client.Get("/healthz");
  ASSERT_TRUE(sick);
  EXPECT_EQ(sick->status, 503) << sick->body;
  EXPECT_EQ(sick->get_header_value("Cache-Control"), "no-store");
  redis.Start();
  // The server may need a moment to reach the restarted store, so its health is polled instead of
  // asked once.
  EXPECT_TRUE(AnswersWithin(client, "/healthz", 200));
  std::string metrics = client.Get("/metrics")->body;
  // The leading \n ties the match to the start of a line, so a "# TYPE" line cannot match, and
  // [1-9] asks for a count above zero.
  EXPECT_TRUE(std::regex_search(metrics, std::regex("\nsnail_store_errors_total [1-9]"))) << metrics;
}

TEST_F(OperationsTest, MetricsCountRequestsByKindAndStatusWithTheirLatency) {
  ServerProcess server = Start();
  httplib::Client client = server.Client();
  ASSERT_EQ(UploadScore(client, "OPS|ANNA", "10", kSecret)->status, 200);
  // Both secrets have 22 characters, so it is the content and not the length that earns the 403.
  // The request still counts as add_score, which makes the two in the latency lines below.
  ASSERT_EQ(UploadScore(client, "OPS|ANNA", "11", "wrong-secret-of-22-chr")->status, 403);
  ASSERT_EQ(client.Get("/TopScores.php?nrentries=0")->status, 400);
  ASSERT_EQ(client.Get("/nothing-here")->status, 404);

  auto metrics = client.Get("/metrics");
  ASSERT_TRUE(metrics);
  EXPECT_EQ(metrics->status, 200);
  EXPECT_EQ(metrics->get_header_value("Content-Type"), "text/plain; version=0.0.4; charset=utf-8");
  EXPECT_EQ(metrics->get_header_value("Cache-Control"), "no-store");
  const std::string& text = metrics->body;
  // The exact counts hold because this server was started for this test alone; another request of
  // these kinds added above would change them.
  for (const char* line : {"snail_requests_total{kind=\"add_score\",status=\"200\"} 1\n",
                           "snail_requests_total{kind=\"add_score\",status=\"403\"} 1\n",
                           "snail_requests_total{kind=\"top_scores\",status=\"400\"} 1\n",
                           "snail_requests_total{kind=\"other\",status=\"404\"} 1\n",
                           "snail_request_duration_seconds_bucket{kind=\"add_score\",le=\"+Inf\"} 2\n",
                           "snail_request_duration_seconds_count{kind=\"add_score\"} 2\n",
                           "# TYPE snail_request_duration_seconds histogram\n", "\nsnail_open_connections ",
                           "snail_refused_total{limit=\"connections_per_address\"} 0\n", "snail_store_errors_total 0\n",
                           "snail_uploads_refused_total{reason=\"plausibility\"} 0\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "in\n" << text;
  // Buckets are cumulative: each holds at least what the one before it does.
  std::regex bucket(R"(snail_request_duration_seconds_bucket\{kind="add_score",le="[^"]+"\} (\d+))");
  int previous = 0;
  // The "+Inf" line looked for above is a bucket too, so the loop has at least that one to
  // compare; its count here is 2.
  for (std::sregex_iterator it(text.begin(), text.end(), bucket), end; it != end; ++it) {
    int count = std::stoi((*it)[1]);
    EXPECT_GE(count, previous);
    previous = count;
  }
}

TEST_F(OperationsTest, AnAdminAddressTakesTheHealthAndMetricsOffTheMainOne) {
  // Port 0 lets the system choose a free port, which the test then learns from the log.
  ServerProcess server = Start({"--admin-bind", "127.0.0.1:0"});
  std::smatch found;
  // `found` keeps iterators into the searched string, so the log needs a variable that lives as
  // long as the match is used.
  std::string log = server.Log();
  ASSERT_TRUE(std::regex_search(log, found, std::regex(R"(health and metrics on 127\.0\.0\.1:(\d+))"))) << log;
  httplib::Client admin("127.0.0.1", std::stoi(found[1]));
  EXPECT_EQ(admin.Get("/healthz")->status, 200);
  EXPECT_EQ(admin.Get("/metrics")->status, 200);
  EXPECT_EQ(admin.Get("/TopScores.php?nrentries=6")->status, 404);
  httplib::Client client = server.Client();
  EXPECT_EQ(client.Get("/metrics")->status, 404);
  EXPECT_EQ(client.Get("/healthz")->status, 404);
  EXPECT_EQ(client.Get("/TopScores.php?nrentries=6")->status, 200);
}

TEST_F(OperationsTest, BehindATrustedProxyTheCapPerAddressIsEachClients) {
  ServerProcess server =
      Start({"--trusted-proxy", "127.0.0.1", "--max-connections-per-address", "2", "--access-log", AccessLogPath()});
  auto from = [](const char* client) { return httplib::Headers{{"X-Forwarded-For", client}}; };
  // Two kept-alive connections of the proxy, both carrying one client.
  std::vector<httplib::Client> held;
  for (int i = 0; i < 2; ++i) {
    held.push_back(server.Client());
    // Without keep-alive each connection would close after its answer, and nothing would be held
    // when the third one arrives.
    held.back().set_keep_alive(true);
    ASSERT_EQ(held.back().Get("/TopScores.php?nrentries=1", from("198.51.100.7"))->status, 200);
  }
  httplib::Client third = server.Client();
  auto refused = third.Get("/TopScores.php?nrentries=1", from("6.6.6.6, 198.51.100.7"));
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 503);
  // Same peer, another client: the cap follows the forwarded address, not the proxy's.
  EXPECT_EQ(third.Get("/TopScores.php?nrentries=1", from("198.51.100.8"))->status, 200);
  EXPECT_NE(server.Client().Get("/metrics")->body.find("snail_refused_total{limit=\"connections_per_address\"} 1\n"),
            std::string::npos);

  held.clear();
  server.Stop();  // the logs are whole once the server has stopped
  std::string access = AccessLog();
  EXPECT_TRUE(std::regex_search(
      access, std::regex(R"(198\.51\.100\.7 - - \[.*\] "GET /TopScores\.php\?nrentries=1 HTTP/1\.1" 200)")))
      << access;
  EXPECT_TRUE(std::regex_search(
      access, std::regex(R"(198\.51\.100\.7 - - \[.*\] "GET /TopScores\.php\?nrentries=1 HTTP/1\.1" 503)")))
      << access;
  EXPECT_NE(server.Log().find("trusting X-Forwarded-For from 127.0.0.1"), std::string::npos);
}

TEST_F(OperationsTest, AnUntrustedPeersForwardedForIsIgnored) {
  ServerProcess server = Start({"--trusted-proxy", "10.1.2.3", "--access-log", AccessLogPath()});
  httplib::Client client = server.Client();
  ASSERT_EQ(client.Get("/TopScores.php?nrentries=1", {{"X-Forwarded-For", "198.51.100.7"}})->status, 200);
  server.Stop();
  std::string access = AccessLog();
  EXPECT_EQ(access.rfind("127.0.0.1 - - [", 0), 0u) << access;
  EXPECT_EQ(access.find("198.51.100.7"), std::string::npos) << access;
  EXPECT_EQ(server.Log().find("198.51.100.7"), std::string::npos);
}

TEST(OperationsStart, VersionAndBadOperationOptions) {
  TempDir dir;
  FinishedRun version = RunServerToEnd({"--version"}, dir.path() / "version.log");
  EXPECT_EQ(version.exitCode, 0);
  // regex_match has to cover the whole output: one line with a three-part version and nothing
  // around it.
  EXPECT_TRUE(std::regex_match(version.output, std::regex(R"(snail-score-server \d+\.\d+\.\d+\n)"))) << version.output;
  // In turn: a host name instead of an address, no port, an IPv6 address without brackets, and a
  // port above 65535.
  for (std::vector<std::string> bad : {std::vector<std::string>{"--trusted-proxy", "proxy.example"},
                                       {"--admin-bind", "127.0.0.1"},
                                       {"--admin-bind", "::1:9090"},
                                       {"--admin-bind", "127.0.0.1:70000"}}) {
    FinishedRun run = RunServerToEnd(bad, dir.path() / "bad.log");
    EXPECT_EQ(run.exitCode, 2) << bad[0] << " " << bad[1];
  }
}

}  // namespace
}  // namespace snail::test
