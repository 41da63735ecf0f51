// The game's screen keyboard in a page: a hidden text field that is focused while the game's
// keyboard is open, so a phone shows its own keyboard (and a desktop's keys type into it), and
// whose edits come back as the engine's keyboard events.
#pragma once

namespace snail {

class InputSystem;

class PageKeyboard {
 public:
  // Once per frame before the frame's input is read: opens or closes the field as the game's
  // keyboard is, and queues the player's edits and the confirmation.
  void Follow(InputSystem& input);
  // True while the field has the focus: the page's keys are the field's then, not the game's.
  static bool typing();

 private:
  int shownSession_ = -1;
  bool open_ = false;
};

}  // namespace snail
