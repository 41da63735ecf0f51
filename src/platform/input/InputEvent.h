// One raw input event as a backend (the window, the headless script) reports it between frames.
#pragma once

#include <string>

#include "platform/core/Vector.h"
#include "platform/input/Key.h"

namespace snail {

struct InputEvent {
  enum class Type {
    FingerDown,
    FingerMove,
    FingerUp,
    FingerCancel,
    MouseMove,
    MouseDown,
    MouseUp,
    KeyDown,
    KeyUp,
    Text,            // typed text, UTF-8
    KeyboardText,    // the screen keyboard's whole text, as the device's keyboard edited it
    KeyboardDone,    // the player confirmed the screen keyboard
    KeyboardCancel,  // the player closed the screen keyboard without confirming
  };

  Type type = Type::Text;
  int id = 0;        // finger id, or mouse button (0 primary, 1 secondary, 2 middle)
  Vector2 position;  // screen pixels (fingers, mouse)
  Key key = Key::None;
  std::string text;  // Text, KeyboardText

  static InputEvent FingerDown(int finger, Vector2 at) { return Make(Type::FingerDown, finger, at); }
  static InputEvent FingerMove(int finger, Vector2 at) { return Make(Type::FingerMove, finger, at); }
  static InputEvent FingerUp(int finger, Vector2 at) { return Make(Type::FingerUp, finger, at); }
  static InputEvent FingerCancel(int finger) { return Make(Type::FingerCancel, finger); }
  static InputEvent MouseMove(Vector2 at) { return Make(Type::MouseMove, 0, at); }
  static InputEvent MouseDown(Vector2 at, int button = 0) { return Make(Type::MouseDown, button, at); }
  static InputEvent MouseUp(Vector2 at, int button = 0) { return Make(Type::MouseUp, button, at); }
  static InputEvent KeyDown(Key k) { return Make(Type::KeyDown, 0, {}, k); }
  static InputEvent KeyUp(Key k) { return Make(Type::KeyUp, 0, {}, k); }
  static InputEvent Typed(std::string utf8) { return Make(Type::Text, 0, {}, Key::None, std::move(utf8)); }
  static InputEvent KeyboardText(std::string utf8) {
    return Make(Type::KeyboardText, 0, {}, Key::None, std::move(utf8));
  }
  static InputEvent KeyboardDone() { return Make(Type::KeyboardDone); }
  static InputEvent KeyboardCancel() { return Make(Type::KeyboardCancel); }

 private:
  static InputEvent Make(Type type, int id = 0, Vector2 at = {}, Key k = Key::None, std::string text = {}) {
    InputEvent e;
    e.type = type;
    e.id = id;
    e.position = at;
    e.key = k;
    e.text = std::move(text);
    return e;
  }
};

}  // namespace snail
