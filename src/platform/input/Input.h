// Game code's view of the running engine's input snapshot (see InputSystem for its rules).
#pragma once

#include <string>

#include "platform/core/Vector.h"
#include "platform/input/Key.h"
#include "platform/input/ScreenKeyboard.h"
#include "platform/input/Touch.h"

namespace snail {

class Input {
 public:
  // Touches of this frame: those down and those lifted or cancelled in it, in the order they began.
  static int touchCount();
  // Touch `index` (0 … touchCount() − 1); an index out of range is logged and reads as a
  // cancelled touch with finger id −1.
  static Touch GetTouch(int index);

  // Button 0 is the primary one: held now, went down in this frame, went up in this frame.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Screen pixels, origin at the bottom left.
  static Vector2 mousePosition();

  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  // The text typed in this frame (UTF-8; printable characters only).
  static const std::string& inputString();
  // The back key (the device's back button, or Escape) is held in this frame.
  static bool backPressed();

  static ScreenKeyboard& screenKeyboard();
};

}  // namespace snail
