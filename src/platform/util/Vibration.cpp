// The device's vibration.
#include "platform/util/Vibration.h"

#include "platform/core/Engine.h"

namespace snail {

// Routes a static call to the current engine's Vibration, which counts requests even without a
// motor.
void Vibration::Vibrate() { Engine::Current().System<Vibration>().Request(); }

void Vibration::Request() {
  ++requests_;
  if (motor_) motor_();
}

}  // namespace snail
