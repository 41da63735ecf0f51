// Frames per second of the demo screen (and of the race screen) in a real window (run it under Xvfb for Mesa's
// llvmpipe):
//   scripts/with-xvfb build/release/bench/desktop_frame_bench
// One iteration is one whole frame: input, the engine's tick, drawing with all four filters on,
// and the swap. Also reports the peak resident memory and the process's private part of it.
// Without a display it reports an error and measures nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "RaceStart.h"
#include "platform/backend/gles2/GlRenderer.h"
#include "platform/backend/sdl/DesktopBackend.h"
#include "platform/core/Engine.h"
#include "screens/ScreenTable.h"
#include "screens/demo/DemoScreenBuilder.h"

namespace snail {
namespace {

// A "Name:  1234 kB" line of /proc/self/status, in megabytes (0 where there is none).
double StatusMegabytes(const std::string& name) {
  std::ifstream status("/proc/self/status");
  std::string key;
  double kilobytes = 0;
  while (status >> key) {
    if (key == name + ":" && status >> kilobytes) return kilobytes / 1024.0;
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

// A hidden 1280 × 720 window without vsync, or none (the benchmark then reports why).
std::unique_ptr<DesktopBackend> OpenWindow(Engine& engine, benchmark::State& state) {
  DesktopOptions desktop;
  desktop.width = 1280;
  desktop.height = 720;
  desktop.vsync = false;
  desktop.hidden = true;
  std::string error;
  std::unique_ptr<DesktopBackend> window = HasDisplay() ? DesktopBackend::Open(engine, desktop, error) : nullptr;
  if (!window) state.SkipWithError(("no window: " + (error.empty() ? std::string("no display") : error)).c_str());
  return window;
}

// Frames after 60 to warm up (pictures tessellated, shaders built), with the rate, the draw calls
// per frame and memory.
void MeasureFrames(benchmark::State& state, Engine& engine, DesktopBackend& window) {
  for (int i = 0; i < 60; ++i) window.Frame(DesktopBackend::kFrameTime);
  auto* renderer = dynamic_cast<GlRenderer*>(engine.FindSystem<Renderer>());
  double drawCalls = 0;
  for (auto _ : state) {
    window.Frame(DesktopBackend::kFrameTime);
    if (renderer) drawCalls += renderer->drawCallsLastFrame();
  }
  const auto iterations = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = drawCalls / iterations;
  // What the GPU is asked per frame, over frames after the timed ones (counting pixels walks every
  // triangle, which would stretch the timed frames): triangles, bytes uploaded, and the pixels
  // covered in screens (1: every pixel of the window once).
  if (renderer) {
    renderer->SetCountPixels(true);
    constexpr int kCounted = 30;
    double triangles = 0, uploads = 0, pixels = 0;
    for (int i = 0; i < kCounted; ++i) {
      window.Frame(DesktopBackend::kFrameTime);
      const GlBatchRenderer::FrameStats& stats = renderer->frameStats();
      triangles += static_cast<double>(stats.triangles);
      uploads += static_cast<double>(stats.uploadBytes);
      pixels += stats.pixels;
    }
    renderer->SetCountPixels(false);
    state.counters["triangles"] = triangles / kCounted;
    state.counters["upload_KB"] = uploads / kCounted / 1024;
    state.counters["screens"] = pixels / kCounted / (1280.0 * 720.0);
  }
  // The process's peak resident memory, and of what is resident now the part that is the
  // process's own: the rest is shared library pages, most of them the GL driver's.
  state.counters["peak_rss_MB"] = StatusMegabytes("VmHWM");
  state.counters["private_MB"] = StatusMegabytes("RssAnon");
}

void DemoFrame(benchmark::State& state, DemoPhase phase) {
  EngineOptions options;
  options.echoLog = false;
  Engine engine(options);
  RegisterScreens(engine.screens());
  engine.screens().Register(kDemoScreen, "Demo", [phase] { BuildDemoScreen(phase); });
  std::unique_ptr<DesktopBackend> window = OpenWindow(engine, state);
  if (!window) return;
  engine.screens().LoadNow(kDemoScreen);
  MeasureFrames(state, engine, *window);
}
// All four filters on: the case the frame rate is asked of.
BENCHMARK_CAPTURE(DemoFrame, AllFilters, DemoPhase::AllFilters)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600)
    ->UseRealTime();
// Each alone and none, to see what each costs.
BENCHMARK_CAPTURE(DemoFrame, NoFilter, DemoPhase::NoFilter)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->UseRealTime();
BENCHMARK_CAPTURE(DemoFrame, Greyscale, DemoPhase::Greyscale)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->UseRealTime();
BENCHMARK_CAPTURE(DemoFrame, Vignette, DemoPhase::Vignette)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->UseRealTime();
BENCHMARK_CAPTURE(DemoFrame, Bloom, DemoPhase::Bloom)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();
BENCHMARK_CAPTURE(DemoFrame, LensFlares, DemoPhase::LensFlares)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)
    ->UseRealTime();

// The race screen as a player against the computer sees it, for comparison with the test card.
void RaceFrame(benchmark::State& state) {
  TimedGame game("snailrace-desktop-frame-bench");
  std::unique_ptr<DesktopBackend> window = OpenWindow(game.engine(), state);
  if (!window) return;
  StartBenchRace(game.engine());
  MeasureFrames(state, game.engine(), *window);
}
BENCHMARK(RaceFrame)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

// The home screen after its move-in, idle.
void HomeFrame(benchmark::State& state) {
  TimedGame game("snailrace-desktop-home-bench");
  std::unique_ptr<DesktopBackend> window = OpenWindow(game.engine(), state);
  if (!window) return;
  game.engine().screens().LoadNow(kHomeScreen);
  for (int i = 0; i < 120; ++i) window->Frame(DesktopBackend::kFrameTime);
  MeasureFrames(state, game.engine(), *window);
}
BENCHMARK(HomeFrame)->Unit(benchmark::kMillisecond)->Iterations(300)->UseRealTime();

}  // namespace
}  // namespace snail
