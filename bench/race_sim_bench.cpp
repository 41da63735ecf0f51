// Whole simulated races, computer against computer (the autoplay demo), headless on one thread:
// from the race screen's load to the first snail over the line, with a new pair of profiles each
// race. Reports races per second and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>

#include "devtools/AutoplayDemo.h"
#include "layouts/RaceScreen.h"
#include "layouts/ScreenTable.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/core/Engine.h"
#include "profiles/PrefsManager.h"
#include "race/gameManager.h"

namespace {

using namespace snail;

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// state.range(0): both computer players' level.
void BM_WholeRace(benchmark::State& state) {
  const auto dataDir = std::filesystem::temp_directory_path() / "snailrace-race-sim-bench";
  std::uint32_t seed = 1;
  std::int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // A new pair of players each race, so every race is one of combined score 0.
    std::filesystem::remove_all(dataDir);
    EngineOptions options;
    options.seed = seed++;
    options.dataDir = dataDir;
    options.echoLog = false;
    auto engine = std::make_unique<Engine>(options);
    RegisterScreens(engine->screens());
    AutoplayDemo::Options demo;
    demo.races = 1;
    demo.difficulty = static_cast<float>(state.range(0));
    auto& autoplay = engine->InstallSystem(std::make_unique<AutoplayDemo>(*engine, demo));
    PrefsManager::playerProfileList = ProfileList();
    PrefsManager::SelectedProfile = {0, 1};
    gameManager::SetHasStarted(false);
    gameManager::SetHasEnded(false);
    PrepareRaceFromCommandLine(1);
    HeadlessDriver driver(*engine);
    state.ResumeTiming();

    engine->screens().LoadNow(kRaceScreen);
    while (autoplay.records().empty()) {
      driver.Step();
      ++frames;
    }

    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["races_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["frames_per_race"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["peak_MB"] = PeakMegabytes();
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_WholeRace)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->MinTime(5);

}  // namespace
