// The cheat keys of the desktop development build: over one snail, each single key typed in a
// frame triggers a bonus or hazard on it, or prints the list of keys.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace snail {

class SnailController;

class SnailKeyboardDebugger : public Behaviour<SnailKeyboardDebugger> {
 public:
  static constexpr const char* kWelcome =
      "Welcome to CheatMenu:\ns-Speeder, i-Invisibility, h-Shield, w-Wheel, f-Falcon";

  // The first snail among the object's children; found only on the development host.
  Ref<SnailController> MySnail;

  // Does nothing, now or later, unless the game runs on the development host.
  void Awake() override;

  Routine DebugKeys();

  // Acts on one frame's typed text; a frame with anything but exactly one known key does nothing.
  void HandleKey(const std::string& typed);
};

}  // namespace snail
