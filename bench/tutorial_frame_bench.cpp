// Cost of one simulated frame of the tutorial screen, headless, next to the race's (race_frame_bench):
// the script, the film posing its pieces, the guide, the button's routines and the clips. A person
// taps the button twice a second; when the tutorial ends it is opened again outside the timing.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/core/Engine.h"
#include "platform/input/InputEvent.h"
#include "screens/ScreenTable.h"
#include "screens/tutorial/TutorialScreenBuilder.h"

namespace {

using namespace snail;

void BM_TutorialFrame(benchmark::State& state) {
  const auto dataDir = std::filesystem::temp_directory_path() / "snailrace-tutorial-frame-bench";
  EngineOptions options;
  options.dataDir = dataDir;
  options.echoLog = false;
  Engine engine(options);
  RegisterScreens(engine.screens());
  HeadlessDriver driver(engine);
  engine.screens().LoadNow(kTutorialScreen);
  driver.Step(15);
  std::int64_t frame = 0;
  for (auto _ : state) {
    if (frame % 30 == 0) driver.Inject(InputEvent::FingerDown(0, TutorialLayout::kButtonUp));
    if (frame % 30 == 6) driver.Inject(InputEvent::FingerUp(0, TutorialLayout::kButtonUp));
    driver.Step();
    ++frame;
    if (engine.screens().activeScreenNumber() != kTutorialScreen) {
      state.PauseTiming();
      engine.screens().LoadNow(kTutorialScreen);
      driver.Step(15);
      state.ResumeTiming();
    }
  }
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_TutorialFrame)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

}  // namespace
