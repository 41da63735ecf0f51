// The on-screen keyboard's state.
#include "platform/input/ScreenKeyboard.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace snail {

ScreenKeyboard& ScreenKeyboard::Open(std::string text, ScreenKeyboardOptions options) {
  ScreenKeyboard& keyboard = Engine::Current().System<InputSystem>().keyboard();
  keyboard.Begin(std::move(text), std::move(options));
  return keyboard;
}

void ScreenKeyboard::Begin(std::string text, ScreenKeyboardOptions options) {
  text_ = std::move(text);
  options_ = std::move(options);
  active_ = true;
  done_ = false;
  cancelled_ = false;
  ++session_;
}

void ScreenKeyboard::EraseLastCharacter() {
  // Continuation bytes look like 10xxxxxx; drop them and the byte that starts the sequence.
  while (!text_.empty() && (static_cast<unsigned char>(text_.back()) & 0xC0) == 0x80) text_.pop_back();
  if (!text_.empty()) text_.pop_back();
}

void ScreenKeyboard::Finish(bool cancelled) {
  active_ = false;
  done_ = true;
  cancelled_ = cancelled;
}

}  // namespace snail
