// A button that ends the program.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace snail {

class QuitButton : public Behaviour<QuitButton> {
 public:
  void OnTouchDown() override { Quit(); }
  void OnMouseDown() override { Quit(); }

 private:
  static void Quit() {
    Log::Info("quit button pressed");
    Screens::Quit();
  }
};

}  // namespace snail
