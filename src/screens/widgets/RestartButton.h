// A button that loads the present screen again, by its name.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace snail {

class RestartButton : public Behaviour<RestartButton> {
 public:
  void OnTouchDown() override { Restart(); }
  void OnMouseDown() override { Restart(); }

 private:
  static void Restart() { Screens::Load(std::string(Screens::ActiveName())); }
};

}  // namespace snail
