// Frames per second of the demo screen in a real window (run it under Xvfb for Mesa's llvmpipe):
//   xvfb-run -a -s "-screen 0 1280x720x24" build/release/bench/desktop_frame_bench
// One iteration is one whole frame: input, the engine's tick, drawing with all four filters on,
// and the swap. Without a display it reports an error and measures nothing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "layouts/DemoScreen.h"
#include "layouts/ScreenTable.h"
#include "platform/backend/sdl/DesktopBackend.h"
#include "platform/core/Engine.h"

namespace snail {
namespace {

void DemoFrame(benchmark::State& state, DemoPhase phase) {
  EngineOptions options;
  options.echoLog = false;
  Engine engine(options);
  RegisterScreens(engine.screens());
  engine.screens().Register(kDemoScreen, "Demo", [phase] { BuildDemoScreen(phase); });
  DesktopOptions desktop;
  desktop.width = 1280;
  desktop.height = 720;
  desktop.vsync = false;
  desktop.hidden = true;
  std::string error;
  std::unique_ptr<DesktopBackend> window = HasDisplay() ? DesktopBackend::Open(engine, desktop, error) : nullptr;
  if (!window) {
    state.SkipWithError(("no window: " + (error.empty() ? std::string("no display") : error)).c_str());
    return;
  }
  engine.screens().LoadNow(kDemoScreen);
  for (int i = 0; i < 60; ++i) window->Frame(DesktopBackend::kFrameTime);  // pictures tessellated, shaders built
  for (auto _ : state) window->Frame(DesktopBackend::kFrameTime);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// All four filters on: the case the frame rate is asked of.
BENCHMARK_CAPTURE(DemoFrame, AllFilters, DemoPhase::AllFilters)->Unit(benchmark::kMillisecond)->Iterations(600)->UseRealTime();
// Each alone and none, to see what each costs.
BENCHMARK_CAPTURE(DemoFrame, NoFilter, DemoPhase::NoFilter)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();
BENCHMARK_CAPTURE(DemoFrame, Greyscale, DemoPhase::Greyscale)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();
BENCHMARK_CAPTURE(DemoFrame, Vignette, DemoPhase::Vignette)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();
BENCHMARK_CAPTURE(DemoFrame, Bloom, DemoPhase::Bloom)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();
BENCHMARK_CAPTURE(DemoFrame, LensFlares, DemoPhase::LensFlares)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

}  // namespace
}  // namespace snail
