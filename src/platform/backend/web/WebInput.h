// The page's touch, mouse and key events as the engine's input events: every finger on the canvas
// (many at once), the mouse as a finger for a player (the mouse handlers under --dev), keys, typed
// text and the lane keys.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/input/FingerIds.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"
#include "platform/input/LaneKeyFingers.h"

namespace snail {

class CanvasSurface;

class WebInput {
 public:
  // The mouse is this finger for a player.
  static constexpr int kMouseFinger = 0;

  WebInput(const CanvasSurface& canvas, bool devHost, LaneKeyFingers laneKeys);
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  // The events since the last call, in the order they came.
  std::vector<InputEvent> TakeEvents();
  // True once the player has touched, clicked or typed: the browser then lets the page make sound.
  bool activated() const { return activated_; }

  // Page positions (CSS pixels from the canvas's top left) → screen pixels (bottom left, y up).
  Vector2 ToScreen(double x, double y) const;

  // Called from the page's event handlers.
  void Touch(int type, long identifier, double x, double y);
  void Mouse(int type, int button, double x, double y);
  void KeyEvent(bool down, bool repeat, const char* code, const char* key, bool modifier);

 private:
  // Registers this object's handlers with the page, or (false) takes them away.
  void Listen(bool on);

  const CanvasSurface& canvas_;
  bool devHost_;
  LaneKeyFingers laneKeys_;
  std::vector<InputEvent> events_;
  FingerIds fingers_;  // the page's touch identifiers
  bool mouseFingerDown_ = false;
  bool activated_ = false;
};

// The engine's key for a KeyboardEvent.code ("KeyA", "Digit7", "Escape", "ArrowLeft"), or None.
Key KeyFromDomCode(const std::string& code);

}  // namespace snail
