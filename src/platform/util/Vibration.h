// The device's vibration: game code asks for a buzz; the backend's motor, if any, makes it.
#pragma once

#include <functional>

#include "platform/core/EngineSystem.h"

namespace snail {

class Engine;

class Vibration : public EngineSystem {
 public:
  explicit Vibration(Engine& /*engine*/) {}

  // One short buzz of the running engine's device.
  static void Vibrate();

  void Request();
  // How many buzzes were asked for since the engine started (what a headless run shows).
  int requests() const { return requests_; }
  // The backend's motor; none in a headless run or on a device without one.
  void SetMotor(std::function<void()> motor) { motor_ = std::move(motor); }

 private:
  int requests_ = 0;
  std::function<void()> motor_;
};

}  // namespace snail
