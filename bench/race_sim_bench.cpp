// Whole simulated races, computer against computer (the autoplay demo), headless on one thread:
// from the race screen's load to the first snail over the line, with a new pair of profiles each
// race. Reports races per second and the process's peak memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <memory>

#include "devtools/AutoplayDemo.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "profiles/PrefsManager.h"
#include "race/PlayerSlot.h"
#include "race/gameManager.h"
#include "screens/ScreenTable.h"
#include "screens/race/RaceScreenBuilder.h"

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

// One physics step of the race screen in play: both snails moving (state.range(0) units per step,
// a fart is about 215), every barrier, the finish line, the pickup's areas and the lane controls
// registered. state.range(1): 1 for the swept trigger test, 0 for the test at the step's end only
// (the old one, for comparison; the swept test may cost at most 20 % more). A snail goes back to its start when a
// barrier has stopped it or it nears the line.
void BM_PhysicsStep(benchmark::State& state) {
  const auto dataDir = std::filesystem::temp_directory_path() / "snailrace-physics-step-bench";
  std::filesystem::remove_all(dataDir);
  EngineOptions options;
  options.dataDir = dataDir;
  options.echoLog = false;
  Engine engine(options);
  RegisterScreens(engine.screens());
  PrefsManager::playerProfileList = ProfileList();
  PrefsManager::SelectedProfile = {0, 1};
  gameManager::SetHasStarted(false);
  gameManager::SetHasEnded(false);
  PrepareRaceFromCommandLine(1);
  HeadlessDriver driver(engine);
  engine.screens().LoadNow(kRaceScreen);
  driver.Step(30);  // the barriers are laid on the first frame
  auto* controller = engine.world().FindObjectOfType<gameManager>();
  std::vector<Rigidbody2D*> bodies;
  std::vector<Vector3> starts;
  for (const auto& slot : controller->myPlayerSlots) {
    auto* body = slot->gameObject().GetComponentInChildren<Rigidbody2D>();
    bodies.push_back(body);
    starts.push_back(body->transform().position());
  }
  // Clear of the finish line, so no race ends.
  const float turnBack = controller->FinishLineObject->transform().position().x - 500;
  PhysicsWorld& physics = engine.System<PhysicsWorld>();
  physics.SetSweptTriggers(state.range(1) != 0);
  for (Rigidbody2D* body : bodies) body->SetVelocity({1, 0});
  const float speed = static_cast<float>(state.range(0)) / Time::fixedDeltaTime();
  for (auto _ : state) {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      if (bodies[i]->position().x > turnBack || bodies[i]->velocity().x == 0)
        bodies[i]->transform().SetPosition(starts[i]);
      bodies[i]->SetVelocity({speed, 0});
    }
    physics.PhysicsStep(Time::fixedDeltaTime());
  }
  state.counters["colliders"] = static_cast<double>(physics.colliderCount());
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_PhysicsStep)->ArgsProduct({{20, 215}, {0, 1}})->Unit(benchmark::kMicrosecond);

}  // namespace
