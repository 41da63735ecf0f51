// The race the benchmarks and the draw-path test time: ANNA against the computer's BEN, started on
// the race screen of an engine that has a data directory of its own.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "profiles/PrefsManager.h"
#include "race/gameManager.h"
#include "screens/ScreenTable.h"

namespace snail {

// An engine with the game's screens and a quiet log, over the data directory `name` under the
// temporary folder, which is removed again after the engine is gone.
class TimedGame {
 public:
  explicit TimedGame(std::string_view name)
      : dataDir_{std::filesystem::temp_directory_path() / name}, engine_(Options(dataDir_.path)) {
    RegisterScreens(engine_.screens());
  }
  Engine& engine() { return engine_; }

 private:
  struct RemovedAtExit {
    std::filesystem::path path;
    ~RemovedAtExit() { std::filesystem::remove_all(path); }
  };
  static EngineOptions Options(const std::filesystem::path& dataDir) {
    EngineOptions options;
    options.dataDir = dataDir;
    options.echoLog = false;
    return options;
  }

  RemovedAtExit dataDir_;  // declared first: outlives the engine
  Engine engine_;
};

inline void StartBenchRace(Engine& engine) {
  PrefsManager::playerProfileList = ProfileList();
  PrefsManager::playerProfileList.Add(Profile(std::string("ANNA"), 3, 0));
  PrefsManager::playerProfileList.Add(Profile(std::string("BEN"), 4, 1));
  PrefsManager::SelectedProfile = {0, 1};
  PrefsManager::NumberOfPlayers = 1;
  gameManager::SetHasEnded(false);
  engine.screens().LoadNow(kRaceScreen);
}

}  // namespace snail
