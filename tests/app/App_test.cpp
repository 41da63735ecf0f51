// The game run as the command line asks: what a fresh install starts with, and what the autoplay
// demo sends where.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "app/App.h"
#include "platform/storage/SettingsStore.h"
#include "support/TempDir.h"

namespace snail::test {
namespace {

CommandLine Headless(const TempDir& data, std::int64_t frames) {
  CommandLine cl;
  cl.headless = true;
  cl.frames = frames;
  cl.dataDir = data.path();
  return cl;
}

TEST(App, AFreshInstallStartsWithSoundAndMusicAtFullVolumeWrittenToItsSettingsFile) {
  TempDir data;
  ASSERT_EQ(RunGame(Headless(data, 5)), 0);
  SettingsStore stored(data.path() / SettingsStore::kFileName);
  EXPECT_FLOAT_EQ(stored.GetFloat("sfx_volume"), 1.0f);
  EXPECT_FLOAT_EQ(stored.GetFloat("music_volume"), 1.0f);
  EXPECT_FALSE(stored.HasKey("master_volume"));

  // A player's own choice is kept on the next start.
  stored.SetFloat("music_volume", 0.25f);
  ASSERT_TRUE(stored.Save());
  ASSERT_EQ(RunGame(Headless(data, 5)), 0);
  EXPECT_FLOAT_EQ(SettingsStore(data.path() / SettingsStore::kFileName).GetFloat("music_volume"), 0.25f);
}

// Counts every request it is sent, and answers each as a score server would not.
class CountingServer {
 public:
  CountingServer() {
    server_.Get(".*", [this](const httplib::Request&, httplib::Response& response) {
      ++requests;
      response.set_content("", "text/plain");
    });
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~CountingServer() {
    server_.stop();
    thread_.join();
  }
  int port() const { return port_; }
  std::atomic<int> requests{0};

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

TEST(App, TheAutoplayDemoSendsNothingToAConfiguredScoreServer) {
  CountingServer shared;
  TempDir data;
  std::ofstream(data.path() / "score_server.json")
      << R"({"base_address": "http://127.0.0.1:)" << shared.port() << R"(/"})";
  CommandLine cl = Headless(data, 0);
  cl.autoplay = true;
  cl.races = 1;
  cl.difficulty = 10;
  ASSERT_EQ(RunGame(cl), 0);
  EXPECT_EQ(shared.requests.load(), 0);
}

}  // namespace
}  // namespace snail::test
