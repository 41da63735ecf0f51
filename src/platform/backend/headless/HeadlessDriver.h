// Runs the engine with no window and no sound device, on a fixed clock, for tests, demos and
// benchmarks; input comes from a script of timed events or from direct injection.
#pragma once

#include <cstdint>

#include "platform/backend/headless/InputScript.h"
#include "platform/core/Engine.h"
#include "platform/input/InputEvent.h"

namespace snail {

class InputSystem;

class HeadlessDriver {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  explicit HeadlessDriver(Engine& engine, float frameTime = kFrameTime) : engine_(engine), frameTime_(frameTime) {}

  // Runs `frames` frames of the fixed frame time.
  void Step(int frames = 1);
  // Runs until the game quits or `maxFrames` frames have run (0: no limit); returns the frames run.
  std::int64_t Run(std::int64_t maxFrames);

  float frameTime() const { return frameTime_; }

  // Before each frame, the script's events for that frame (and any earlier ones not yet fed) are
  // queued into the engine's input.
  void SetInputScript(InputScript script) { script_ = std::move(script); }
  InputScript& inputScript() { return script_; }
  // Queues one event now: the next frame sees it.
  void Inject(InputEvent event);
  InputSystem& input();

 private:
  void Frame();

  Engine& engine_;
  float frameTime_;
  InputScript script_;
};

}  // namespace snail
