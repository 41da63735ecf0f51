// The game's screen keyboard in a page.
#include "platform/backend/web/PageKeyboard.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/input/InputSystem.h"

// clang-format off
// The field: out of sight but focusable (16 px text, so a phone's browser does not zoom to it).
// It is confirmed by Enter or by losing the focus (a touch on the game's own OK button does that).
EM_JS(void, snail_keyboard_open, (const char* text, const char* placeholder, int secure), {
  var k = Module.snailKeyboard;
  if (!k) {
    var field = document.createElement("input");
    field.type = "text";
    field.autocomplete = "off";
    field.setAttribute("autocapitalize", "characters");
    field.style.cssText = "position:fixed;left:0;top:0;width:1px;height:1px;opacity:0;border:0;padding:0;" +
                          "font-size:16px;";
    document.body.appendChild(field);
    // The field is made once and reused by later sessions, so the handlers below share this one
    // record. A null `edited` means nothing to report, whereas an empty string is a real edit: the
    // player cleared the field.
    k = Module.snailKeyboard = {field: field, open: false, edited: null, done: false};
    field.addEventListener("input", function() { if (k.open) k.edited = field.value; });
    field.addEventListener("keydown", function(e) {
      if (e.key === "Enter" && k.open) { k.done = true; field.blur(); }
    });
    field.addEventListener("blur", function() { if (k.open) k.done = true; });
  }
  k.open = true;
  k.done = false;
  k.edited = null;
  k.field.type = secure ? "password" : "text";
  k.field.value = UTF8ToString(text);
  k.field.placeholder = UTF8ToString(placeholder);
  k.field.focus();
});

// `open` drops before the blur because the blur handler would otherwise take a close by the game
// for the player's confirmation.
EM_JS(void, snail_keyboard_close, (), {
  var k = Module.snailKeyboard;
  if (!k) return;
  k.open = false;
  k.field.blur();
});

// Hands over only the latest whole text, once; several edits between two frames arrive as one. The
// caller frees the returned copy.
EM_JS(char*, snail_keyboard_take_text, (), {
  var k = Module.snailKeyboard;
  if (!k || k.edited === null) return 0;
  var text = k.edited;
  k.edited = null;
  return stringToNewUTF8(text);
});

EM_JS(int, snail_keyboard_take_done, (), {
  var k = Module.snailKeyboard;
  if (!k || !k.done) return 0;
  k.done = false;
  k.open = false;
  return 1;
});

EM_JS(int, snail_keyboard_focused, (), {
  var k = Module.snailKeyboard;
  return k && document.activeElement === k.field ? 1 : 0;
});
// clang-format on

namespace snail {

bool PageKeyboard::typing() { return snail_keyboard_focused() != 0; }

void PageKeyboard::Follow(InputSystem& input) {
  const ScreenKeyboard& keyboard = input.keyboard();
  // A confirmed session may stay active for a while with `open_` already false; comparing session
  // numbers keeps the field from reopening for it. A new session while the field is open goes
  // straight through here, and the open call drops the old one's pending edit and confirmation.
  if (keyboard.active() && keyboard.session() != shownSession_) {
    shownSession_ = keyboard.session();
    open_ = true;
    snail_keyboard_open(keyboard.text().c_str(), keyboard.options().placeholder.c_str(),
                        keyboard.options().secure ? 1 : 0);
  } else if (!keyboard.active() && open_) {
    open_ = false;
    snail_keyboard_close();
  }
  if (!open_) return;
  // Text goes before the confirmation, so when both fall in one frame the game has the final text
  // before it hears that typing is done.
  if (char* text = snail_keyboard_take_text()) {
    input.QueueEvent(InputEvent::KeyboardText(text));
    std::free(text);
  }
  if (snail_keyboard_take_done()) {
    open_ = false;
    input.QueueEvent(InputEvent::KeyboardDone());
  }
}

}  // namespace snail
