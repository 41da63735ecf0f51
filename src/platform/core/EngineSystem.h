// A facility of the engine (input, physics, drawing, sound, HTTP) that takes part in every frame.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace snail {

class Engine;

// The named phases of one engine tick, in the order they run (Engine::Tick):
//   ReadInput     the input snapshot of the frame, then the touch and click calls on objects
//   PollHttp      HTTP answers arrive, before any component or routine of the frame looks at them
//   AdvanceAudio  playing sources run on by the frame's elapsed time
//   AdvanceClips  animation clips run on by the frame's elapsed time
//   then, as often as the fixed-step accumulator allows:
//     FixedUpdate   the components' FixedUpdate
//     PhysicsStep   integrate, resolve contacts, then the trigger/collision events
//   Update        the components' Update (pending Starts first)
//   Routines      routines resume, in the order they were started
//   LateUpdate    the components' LateUpdate
//   Draw          the frame is drawn
//   Destroy       objects queued for destruction go (their OnDestroy runs here)
//   ScreenLoad    a requested screen load (the new screen's Awakes run here)
//   PresentAudio  the frame's sound starts and stops reach the device
//   EndOfFrame    bookkeeping of the finished frame (settings written, demo watchers, frame grabs)
// A phase's own engine work (the component passes, routines, destruction, loading) runs first, then
// the systems registered for it, in the order they registered.
enum class FramePhase {
  ReadInput,
  PollHttp,
  AdvanceAudio,
  AdvanceClips,
  FixedUpdate,
  PhysicsStep,
  Update,
  Routines,
  LateUpdate,
  Draw,
  Destroy,
  ScreenLoad,
  PresentAudio,
  EndOfFrame,
};
inline constexpr std::size_t kFramePhaseCount = static_cast<std::size_t>(FramePhase::EndOfFrame) + 1;

std::string_view FramePhaseName(FramePhase phase);

// Where a system puts the calls it wants in each frame.
class FramePhases {
 public:
  virtual ~FramePhases() = default;
  // Calls `run` in every frame's `phase` (once per physics step for FixedUpdate and PhysicsStep).
  virtual void On(FramePhase phase, std::function<void()> run) = 0;
};

// Systems are made on first use by Engine::System<T>() or installed by Engine::InstallSystem. As it
// joins the engine, a system names the phases it takes part in; a system that is replaced or goes
// with the engine takes its calls with it.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void RegisterPhases(FramePhases& /*phases*/) {}
};

}  // namespace snail
