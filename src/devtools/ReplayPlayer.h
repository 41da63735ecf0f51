// Plays a replay into the engine's input, on the clock that runs under an ad, as a person's touches and keys.
#pragma once

#include <cstddef>

#include "devtools/ReplayScript.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Vector.h"

namespace snail {

class Engine;

// At the end of each frame the player queues every step that the next frame reaches into the input,
// as the backend queues real events, so the next frame sees them exactly as it would see a finger
// or a key. A tap is resolved then: the screen point over the middle of the collider of the first
// active object of that name, as the input maps screen points to the world (a tap that finds no
// such object is logged with its line and skipped).
class ReplayPlayer final : public EngineSystem {
 public:
  ReplayPlayer(Engine& engine, ReplayScript script);

  void RegisterPhases(FramePhases& phases) override;

  // Queues every step not yet queued whose time is at most `time` (Clock::unscaledTime). The
  // frame loop calls it once before the first frame with that frame's time; later frames queue
  // their own steps.
  void QueueUpTo(double time);
  // Every step has been queued.
  bool finished() const { return next_ == script_.steps.size(); }
  // The time of the last step; 0 for an empty replay.
  double lastTime() const { return script_.steps.empty() ? 0 : script_.steps.back().time; }

 private:
  void Queue(const ReplayStep& step);
  // The screen point a finger goes down on to hit the named object; false when there is none.
  bool TapPoint(const ReplayStep& step, Vector2& screen) const;

  Engine& engine_;
  ReplayScript script_;
  std::size_t next_ = 0;
};

}  // namespace snail
