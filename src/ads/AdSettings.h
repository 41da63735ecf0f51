// Which ad service the game uses and what it tells the service: settings of the data directory
// and the command line, never part of the code.
#pragma once

#include <filesystem>
#include <string>

#include "platform/core/EngineSystem.h"

namespace snail {

class Engine;

// "ads.json" in the data directory, every key optional:
//   {"service": "house" | "none", "game_id": "the game's id at the ad network", "test_mode": true}
// The command line (--ads, --ad-game-id, --ad-test-mode) overrides it. A file that does not read
// gets one log line and the defaults: house ads, no game id, test mode on.
class AdSettings : public EngineSystem {
 public:
  static constexpr const char* kFileName = "ads.json";
  enum class Service { House, None };

  explicit AdSettings(Engine& engine);
  explicit AdSettings(const std::filesystem::path& dataDir) { Load(dataDir); }

  Service service = Service::House;
  std::string gameId;
  bool testMode = true;

  // "house" or "none"; false for any other name.
  static bool ParseService(const std::string& name, Service& service);

 private:
  void Load(const std::filesystem::path& dataDir);
};

}  // namespace snail
