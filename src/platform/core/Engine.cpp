// The running game and its frame.
#include "platform/core/Engine.h"

#include <cstdio>
#include <cstdlib>

namespace snail {

namespace {
// The most recently made engine that is still alive (engines nest in tests, never overlap in time).
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): what Engine::Current() returns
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
  for (auto& calls : phaseCalls_) calls.clear();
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

class Engine::Registrar final : public FramePhases {
 public:
  Registrar(Engine& engine, EngineSystem& owner) : engine_(engine), owner_(owner) {}
  void On(FramePhase phase, std::function<void()> run) override {
    engine_.phaseCalls_[static_cast<std::size_t>(phase)].push_back({&owner_, std::move(run)});
  }

 private:
  Engine& engine_;
  EngineSystem& owner_;
};

void Engine::Join(EngineSystem& system) {
  Registrar registrar(*this, system);
  system.RegisterPhases(registrar);
}

void Engine::Leave(EngineSystem& system) {
  // Marked, not erased: the system may leave while a phase walks its list.
  for (auto& calls : phaseCalls_)
    for (PhaseCall& call : calls)
      if (call.owner == &system) {
        call.owner = nullptr;
        phaseCallsLeft_ = true;
      }
}

void Engine::RunPhase(FramePhase phase) {
  switch (phase) {
    case FramePhase::FixedUpdate:
      world_.FixedUpdateAll();
      break;
    case FramePhase::Update:
      // Objects made or enabled since the frame began start before their first Update.
      world_.RunPendingStarts();
      world_.UpdateAll();
      break;
    case FramePhase::Routines:
      routines_.ResumeAll(clock_.time, clock_.frameCount);
      break;
    case FramePhase::LateUpdate:
      world_.LateUpdateAll();
      break;
    case FramePhase::Destroy:
      world_.FlushDestroyed();
      break;
    case FramePhase::ScreenLoad:
      screens_.PerformPendingLoad();
      break;
    default:
      break;
  }
  // A call may make a system that joins this very phase: index, and hold a copy of the call, since
  // the list can grow meanwhile.
  auto& calls = phaseCalls_[static_cast<std::size_t>(phase)];
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (!calls[i].owner) continue;
    std::function<void()> run = calls[i].run;
    run();
  }
}

void Engine::Tick(float deltaTime) {
  clock_.unscaledDeltaTime = deltaTime;
  clock_.unscaledTime += deltaTime;
  if (clock_.paused) deltaTime = 0;
  clock_.deltaTime = deltaTime;
  clock_.time += deltaTime;
  ++clock_.frameCount;
  // Routines that begin a wait during this frame measure it from this frame's clock.
  routines_.SetClock(clock_.time, clock_.frameCount);

  RunPhase(FramePhase::ReadInput);
  RunPhase(FramePhase::PollHttp);
  RunPhase(FramePhase::AdvanceAudio);
  RunPhase(FramePhase::AdvanceClips);
  // No FixedUpdate before the component's Start.
  world_.RunPendingStarts();

  // Fixed steps: as many as the accumulated time allows, at most a few so a slow frame catches up
  // without spiralling.
  constexpr int kMaxStepsPerFrame = 5;
  const double step = clock_.fixedDeltaTime;
  accumulator_ += deltaTime;
  int steps = 0;
  while (accumulator_ + 1e-9 >= step && steps < kMaxStepsPerFrame) {
    RunPhase(FramePhase::FixedUpdate);
    RunPhase(FramePhase::PhysicsStep);
    accumulator_ -= step;
    ++steps;
  }
  if (steps == kMaxStepsPerFrame && accumulator_ > step) accumulator_ = 0;

  RunPhase(FramePhase::Update);
  RunPhase(FramePhase::Routines);
  RunPhase(FramePhase::LateUpdate);
  RunPhase(FramePhase::Draw);
  RunPhase(FramePhase::Destroy);
  RunPhase(FramePhase::ScreenLoad);
  RunPhase(FramePhase::PresentAudio);
  RunPhase(FramePhase::EndOfFrame);

  if (phaseCallsLeft_) {
    for (auto& calls : phaseCalls_) std::erase_if(calls, [](const PhaseCall& c) { return !c.owner; });
    phaseCallsLeft_ = false;
  }
}

}  // namespace snail
