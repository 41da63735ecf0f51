// Game code's view of the input snapshot.
#include "platform/input/Input.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace snail {

namespace {
// Forwards every query to the InputSystem of the engine that is current at the moment of the call.
// Nothing is kept here, so the answers change only when that system's snapshot or modal layer
// does.
InputSystem& System() { return Engine::Current().System<InputSystem>(); }
}  // namespace

int Input::touchCount() { return static_cast<int>(System().touches().size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = System().touches();
  // The bounds come from the same list touchCount measures: with two touches, index 2 is logged. A
  // modal layer going up empties that list, so a count taken earlier may no longer hold.
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    Log::Error("Input::GetTouch: no touch " + std::to_string(index) + " (there are " + std::to_string(touches.size()) +
               ")");
    return {-1, TouchPhase::Cancelled, {}};
  }
  return touches[static_cast<std::size_t>(index)];
}

bool Input::GetMouseButton(int button) { return System().mouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return System().mouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return System().mouseButtonUp(button); }
Vector2 Input::mousePosition() { return System().mousePosition(); }
bool Input::GetKey(Key key) { return System().key(key); }
bool Input::GetKeyDown(Key key) { return System().keyDown(key); }
bool Input::GetKeyUp(Key key) { return System().keyUp(key); }
const std::string& Input::inputString() { return System().typedText(); }
bool Input::backPressed() { return System().backPressed(); }
ScreenKeyboard& Input::screenKeyboard() { return System().keyboard(); }

}  // namespace snail
