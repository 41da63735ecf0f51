// The on-screen keyboard: opened by the game with a text, edited by the player, then done.
#pragma once

#include <string>
#include <string_view>

namespace snail {

enum class ScreenKeyboardType { Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, EmailAddress };

struct ScreenKeyboardOptions {
  ScreenKeyboardType type = ScreenKeyboardType::Default;
  bool autocorrection = true;
  bool multiline = false;
  bool secure = false;  // hide the typed characters
  bool alert = false;
  std::string placeholder;  // shown while the text is empty
};

// One per engine, held by the InputSystem. The game opens it and polls it once per frame; the
// backend shows it while active() and reports the player's edits as input events, which the
// InputSystem applies between frames (so the text and done state change only at a frame's start).
// On a desktop, typed text, Backspace and Return (single-line) edit it directly.
class ScreenKeyboard {
 public:
  // Opens the running engine's keyboard with this text, ending any earlier session.
  static ScreenKeyboard& Open(std::string text, ScreenKeyboardOptions options = {});

  // The text as the player has edited it so far (UTF-8).
  const std::string& text() const { return text_; }
  // Open and waiting for the player.
  bool active() const { return active_; }
  // Closed by the player since it was opened, confirmed or not.
  bool done() const { return done_; }
  // Closed without confirming (done() is then true as well).
  bool wasCancelled() const { return cancelled_; }
  const ScreenKeyboardOptions& options() const { return options_; }
  // Counts the openings, so a backend can tell a new session from the one it shows.
  int session() const { return session_; }

  // --- the input system's side ---
  void Begin(std::string text, ScreenKeyboardOptions options);
  void ReplaceText(std::string text) { text_ = std::move(text); }
  void Append(std::string_view utf8) { text_ += utf8; }
  // Removes the last character (a whole UTF-8 sequence).
  void EraseLastCharacter();
  void Finish(bool cancelled);

 private:
  std::string text_;
  ScreenKeyboardOptions options_;
  bool active_ = false;
  bool done_ = false;
  bool cancelled_ = false;
  int session_ = 0;
};

}  // namespace snail
