// Timed input for the headless game and tests: "at frame N, finger F goes down at (x, y)", ….
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"

namespace snail {

class InputSystem;

// Events by frame number: the value of Time::frameCount() in the frame that first sees them (the
// HeadlessDriver queues them just before that frame). Events of one frame keep the order they were
// added in; an event for a frame already past goes out before the next frame. Positions are screen
// pixels. Where an event would hide a change of the same frame (a tap: down and up in one frame),
// the input system shows the second part one frame later.
class InputScript {
 public:
  InputScript& At(std::int64_t frame, InputEvent event);

  InputScript& TouchBegin(std::int64_t frame, int finger, Vector2 at) {
    return At(frame, InputEvent::FingerDown(finger, at));
  }
  InputScript& TouchMove(std::int64_t frame, int finger, Vector2 at) {
    return At(frame, InputEvent::FingerMove(finger, at));
  }
  InputScript& TouchEnd(std::int64_t frame, int finger, Vector2 at) {
    return At(frame, InputEvent::FingerUp(finger, at));
  }
  InputScript& TouchCancel(std::int64_t frame, int finger) { return At(frame, InputEvent::FingerCancel(finger)); }
  // Down at `frame`, up one frame later.
  InputScript& Tap(std::int64_t frame, int finger, Vector2 at) {
    return TouchBegin(frame, finger, at).TouchEnd(frame, finger, at);
  }
  InputScript& MouseMove(std::int64_t frame, Vector2 at) { return At(frame, InputEvent::MouseMove(at)); }
  InputScript& MouseDown(std::int64_t frame, Vector2 at, int button = 0) {
    return At(frame, InputEvent::MouseDown(at, button));
  }
  InputScript& MouseUp(std::int64_t frame, Vector2 at, int button = 0) {
    return At(frame, InputEvent::MouseUp(at, button));
  }
  InputScript& Click(std::int64_t frame, Vector2 at) { return MouseDown(frame, at).MouseUp(frame, at); }
  InputScript& KeyDown(std::int64_t frame, Key key) { return At(frame, InputEvent::KeyDown(key)); }
  InputScript& KeyUp(std::int64_t frame, Key key) { return At(frame, InputEvent::KeyUp(key)); }
  // Down at `frame`, up one frame later.
  InputScript& KeyPress(std::int64_t frame, Key key) { return KeyDown(frame, key).KeyUp(frame, key); }
  InputScript& Text(std::int64_t frame, std::string utf8) { return At(frame, InputEvent::Typed(std::move(utf8))); }
  // The back key: held for one frame.
  InputScript& Back(std::int64_t frame) { return KeyPress(frame, Key::Escape); }
  InputScript& KeyboardText(std::int64_t frame, std::string utf8) {
    return At(frame, InputEvent::KeyboardText(std::move(utf8)));
  }
  InputScript& KeyboardDone(std::int64_t frame) { return At(frame, InputEvent::KeyboardDone()); }
  InputScript& KeyboardCancel(std::int64_t frame) { return At(frame, InputEvent::KeyboardCancel()); }

  // Queues into `input`, in order, every event for `frame` or earlier that it has not queued yet.
  void FeedUpTo(std::int64_t frame, InputSystem& input);
  // Every event has been queued.
  bool finished() const { return next_ == events_.size(); }
  std::size_t size() const { return events_.size(); }

  // The text form, one event a line; "#" starts a comment:
  //   <frame> touch-begin|touch-move|touch-end <finger> <x> <y>   <frame> touch-cancel <finger>
  //   <frame> tap <finger> <x> <y>
  //   <frame> mouse-move|mouse-down|mouse-up <x> <y> [<button>]   <frame> click <x> <y>
  //   <frame> key-down|key-up|key-press <Key name>                 <frame> back
  //   <frame> text <the rest of the line>                          <frame> keyboard-text <the rest>
  //   <frame> keyboard-done                                        <frame> keyboard-cancel
  // A line that does not read is logged with its number and skipped.
  static InputScript Parse(std::string_view text);
  // Reads a file in the text form; empty (and logged) when it cannot be read.
  static std::optional<InputScript> Load(const std::filesystem::path& path);

 private:
  struct Timed {
    std::int64_t frame;
    InputEvent event;
  };
  std::vector<Timed> events_;  // by frame; within a frame in the order added
  std::size_t next_ = 0;       // the first event not yet queued
};

}  // namespace snail
