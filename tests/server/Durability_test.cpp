// Acknowledged uploads are on disk: a server killed with SIGKILL in the middle of uploads loses none.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/FormEscape.h"
#include "support/TempDir.h"
#include "support/server/ServerProcess.h"

namespace snail::test {
namespace {

constexpr const char* kSecret = "durable-secret-22chars";

TEST(ScoreServerDurability, EveryAcknowledgedScoreSurvivesKill9AndRestart) {
  TempDir dir;
  std::ofstream(dir.path() / "secret") << kSecret;
  const std::vector<std::string> args = {"--data-dir", dir.path().string(), "--threads", "8"};
  std::optional<ServerProcess> server(std::in_place, args, dir.path() / "server.log");

  // Several clients upload distinct keys as fast as they can; the server is killed while they
  // are still sending, so some uploads are cut off unanswered.
  struct Acknowledged {
    std::string key;
    std::string score;
  };
  std::mutex mutex;
  std::vector<Acknowledged> acknowledged;
  std::atomic<int> answered = 0;
  std::vector<std::thread> clients;
  for (int c = 0; c < 6; ++c) {
    clients.emplace_back([&, c] {
      httplib::Client client = server->Client();
      for (int i = 0; i < 2000; ++i) {
        std::string key = "KILL|C" + std::to_string(c) + "N" + std::to_string(i);
        std::string score = std::to_string(c * 10000 + i) + ".5";
        auto result = UploadScore(client, key, score, kSecret);
        if (!result) return;  // the server is gone
        if (result->status != 200) continue;
        std::lock_guard lock(mutex);
        acknowledged.push_back({key, score});
        ++answered;
      }
    });
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (answered < 300 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  server->Kill();
  for (std::thread& client : clients) client.join();
  ASSERT_GE(acknowledged.size(), 300u);

  server.emplace(args, dir.path() / "server.log");
  httplib::Client client = server->Client();
  std::size_t missing = 0;
  for (const Acknowledged& upload : acknowledged) {
    auto result = client.Get("/GetRank.php?name=" + net::FormEscape(upload.key));
    ASSERT_TRUE(result);
    std::string body = result->body;
    if (body.empty() || body.substr(body.find('|') + 1) != upload.score) ++missing;
  }
  EXPECT_EQ(missing, 0u) << "of " << acknowledged.size() << " acknowledged uploads";
}

}  // namespace
}  // namespace snail::test
