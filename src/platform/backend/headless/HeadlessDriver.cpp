// Runs the engine on a fixed clock.
#include "platform/backend/headless/HeadlessDriver.h"

namespace snail {

void HeadlessDriver::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_.Tick(frameTime_);
}

std::int64_t HeadlessDriver::Run(std::int64_t maxFrames) {
  std::int64_t frames = 0;
  while (!engine_.screens().quitRequested() && (maxFrames == 0 || frames < maxFrames)) {
    engine_.Tick(frameTime_);
    ++frames;
  }
  return frames;
}

}  // namespace snail
