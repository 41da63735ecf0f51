// Runs the engine on a fixed clock, feeding it scripted input.
#include "platform/backend/headless/HeadlessDriver.h"

#include "platform/input/InputSystem.h"

namespace snail {

// Each frame queues the script's due events before the engine ticks, so that the tick can see
// them; Step and Run both go through here.
void HeadlessDriver::Frame() {
  if (!script_.finished()) script_.FeedUpTo(engine_.clock().frameCount + 1, input());
  engine_.Tick(frameTime_);
}

void HeadlessDriver::Step(int frames) {
  for (int i = 0; i < frames; ++i) Frame();
}

std::int64_t HeadlessDriver::Run(std::int64_t maxFrames) {
  std::int64_t frames = 0;
  // Quitting is checked before each frame, so a game that has already quit runs none.
  while (!engine_.screens().quitRequested() && (maxFrames == 0 || frames < maxFrames)) {
    Frame();
    ++frames;
  }
  return frames;
}

void HeadlessDriver::Inject(InputEvent event) { input().QueueEvent(std::move(event)); }

InputSystem& HeadlessDriver::input() { return engine_.System<InputSystem>(); }

}  // namespace snail
