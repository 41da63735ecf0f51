// Cost of one simulated frame of the race screen, headless: input, physics, both lanes' controls,
// the snails, the camera's follow, the routines, the clips and the draw pass with nothing to draw.
// A person taps lane 0 five times a second; the computer's lane stands. A race that ends is
// started again outside the timing.
#include <benchmark/benchmark.h>

#include "RaceStart.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/core/Engine.h"
#include "platform/input/InputEvent.h"
#include "screens/ScreenTable.h"
#include "screens/race/RaceScreenBuilder.h"

namespace {

using namespace snail;

void BM_RaceFrame(benchmark::State& state) {
  TimedGame game("snailrace-race-frame-bench");
  Engine& engine = game.engine();
  HeadlessDriver driver(engine);
  StartBenchRace(engine);
  driver.Step(15);
  std::int64_t frame = 0;
  for (auto _ : state) {
    if (frame % 12 == 0) driver.Inject(InputEvent::FingerDown(0, RaceLayout::PlacesFor(0, {1280, 720}).buttonUp));
    if (frame % 12 == 6) driver.Inject(InputEvent::FingerUp(0, RaceLayout::PlacesFor(0, {1280, 720}).buttonUp));
    driver.Step();
    ++frame;
    if (engine.screens().activeScreenNumber() != kRaceScreen) {
      state.PauseTiming();
      StartBenchRace(engine);
      driver.Step(15);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_RaceFrame)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
