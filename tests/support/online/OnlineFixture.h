// A headless game with a score server client on a screen of its own, the profile statics reset,
// and the helpers the client's tests share.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "online/OnlineHighscoreManager.h"
#include "online/ScoreServerSettings.h"
#include "platform/backend/curl/CurlTransport.h"
#include "platform/core/Engine.h"
#include "profiles/PrefsManager.h"
#include "support/HeadlessGame.h"
#include "support/profiles/ProfileState.h"

namespace snail::test {

inline constexpr const char* kTestBase = "http://scores.test/";
inline constexpr const char* kTestSecret = "S3cret-of-22-chars-xyz";

// Profiles named `names`, numbered by their position, written to the user file.
inline void MakeProfiles(const std::vector<std::string>& names) {
  PrefsManager::playerProfileList = ProfileList();
  for (std::size_t i = 0; i < names.size(); ++i)
    PrefsManager::playerProfileList.Add(Profile(names[i], 0, static_cast<std::int32_t>(i)));
  PrefsManager::SaveUserData();
}

inline Profile& ProfileAt(int position) { return *PrefsManager::playerProfileList.At(position); }

// Steps frames with a short pause between them until `condition` holds, for answers that come
// from a real socket; false when `limit` of wall time passed first.
inline bool StepUntilAnswered(HeadlessGame& game, const std::function<bool()>& condition,
                              std::chrono::seconds limit = std::chrono::seconds(60)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    game.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The client on screen 1, pointed at `base` with `secret`, on the device "ABC", over the real
// network. Installing another transport (a fake, short time-outs) goes in the derived fixture's
// member initialisers, before SetUp makes the client.
class OnlineTest : public ::testing::Test {
 protected:
  HeadlessGame game;
  OnlineHighscoreManager* client = nullptr;

  OnlineTest() { net::InstallCurlHttpClient(game.engine()); }

  void SetUp() override {
    ResetProfileState();
    StartClient(kTestBase, kTestSecret);
  }
  void TearDown() override { ResetProfileState(); }

  void StartClient(const std::string& base, const std::string& secret) {
    game.engine().System<ScoreServerSettings>().Use(base, secret);
    game.LoadBuiltScreen(1, [] { CreateGameObject("Online").AddComponent<OnlineHighscoreManager>(); });
    client = OnlineHighscoreManager::Instance();
    ASSERT_NE(client, nullptr);
    OnlineHighscoreManager::DeviceID = "ABC";
  }
};

}  // namespace snail::test
