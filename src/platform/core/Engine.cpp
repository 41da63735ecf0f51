// The running game and its frame.
#include "platform/core/Engine.h"

#include <cstdio>
#include <cstdlib>

namespace snail {

namespace {
// The most recently made engine that is still alive (engines nest in tests, never overlap in time).
Engine* g_current = nullptr;
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(std::move(options)), random_(options_.seed), world_(routines_), screens_(*this) {
  log_.SetEcho(options_.echoLog);
  log_.SetVerbose(options_.verboseLog);
  previous_ = g_current;
  g_current = this;
}

Engine::~Engine() {
  // Objects go first, while the systems they unregister from still exist.
  world_.DestroyAll();
  systems_.clear();
  g_current = previous_;
}

Engine& Engine::Current() {
  if (!g_current) {
    std::fprintf(stderr, "snailrace: no engine is running\n");
    std::abort();
  }
  return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

void Engine::Tick(float deltaTime) {
  clock_.deltaTime = deltaTime;
  clock_.time += deltaTime;
  ++clock_.frameCount;
  // Routines that begin a wait during this frame measure it from this frame's clock.
  routines_.SetClock(clock_.time, clock_.frameCount);

  ForEachSystem([](EngineSystem& s) { s.BeginFrame(); });
  world_.RunPendingStarts();

  // Fixed steps: as many as the accumulated time allows, at most a few so a slow frame catches up
  // without spiralling.
  constexpr int kMaxStepsPerFrame = 5;
  const double step = clock_.fixedDeltaTime;
  accumulator_ += deltaTime;
  int steps = 0;
  while (accumulator_ + 1e-9 >= step && steps < kMaxStepsPerFrame) {
    world_.FixedUpdateAll();
    ForEachSystem([&](EngineSystem& s) { s.PhysicsStep(clock_.fixedDeltaTime); });
    accumulator_ -= step;
    ++steps;
  }
  if (steps == kMaxStepsPerFrame && accumulator_ > step) accumulator_ = 0;

  world_.RunPendingStarts();
  world_.UpdateAll();
  routines_.ResumeAll(clock_.time, clock_.frameCount);
  world_.LateUpdateAll();
  ForEachSystem([](EngineSystem& s) { s.Draw(); });

  world_.FlushDestroyed();
  screens_.PerformPendingLoad();
  ForEachSystem([](EngineSystem& s) { s.EndFrame(); });
}

}  // namespace snail
