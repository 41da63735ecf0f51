// The game's clocks, read from the running engine.
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace snail {

// Forwards each read to the current engine's Clock, so nothing is cached here.
float Time::deltaTime() { return Engine::Current().clock().deltaTime; }
// Narrowed to float, which gets coarser as time grows; timeAsDouble keeps the full precision.
float Time::time() { return static_cast<float>(Engine::Current().clock().time); }
double Time::timeAsDouble() { return Engine::Current().clock().time; }
float Time::fixedDeltaTime() {
  const Clock& clock = Engine::Current().clock();
  return clock.paused ? 0.0f : clock.fixedDeltaTime;
}
float Time::unscaledDeltaTime() { return Engine::Current().clock().unscaledDeltaTime; }
std::int64_t Time::frameCount() { return Engine::Current().clock().frameCount; }

}  // namespace snail
