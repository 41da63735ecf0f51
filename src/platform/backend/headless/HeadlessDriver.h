// Runs the engine with no window and no sound device, on a fixed clock, for tests, demos and
// benchmarks.
#pragma once

#include <cstdint>

#include "platform/core/Engine.h"

namespace snail {

class HeadlessDriver {
 public:
  static constexpr float kFrameTime = 1.0f / 60.0f;

  explicit HeadlessDriver(Engine& engine, float frameTime = kFrameTime) : engine_(engine), frameTime_(frameTime) {}

  // Runs `frames` frames of the fixed frame time.
  void Step(int frames = 1);
  // Runs until the game quits or `maxFrames` frames have run (0: no limit); returns the frames run.
  std::int64_t Run(std::int64_t maxFrames);

  float frameTime() const { return frameTime_; }

 private:
  Engine& engine_;
  float frameTime_;
};

}  // namespace snail
