// Turns SDL's window events into the engine's input events: touches, the mouse (a finger for a
// player, the mouse handlers under --dev), keys, typed text, the back key and the lane keys.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/input/FingerIds.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"
#include "platform/input/LaneKeyFingers.h"

union SDL_Event;

namespace snail {

class SdlInput {
 public:
  // The desktop mouse is this finger for a player.
  static constexpr int kMouseFinger = 0;

  struct Sizes {
    int windowWidth = 1, windowHeight = 1;      // SDL's mouse coordinates
    int drawableWidth = 1, drawableHeight = 1;  // screen pixels
  };
  // `devHost`: the mouse drives the mouse handlers instead of acting as finger 0.
  // `laneKeys`: the lane keys' fingers.
  SdlInput(bool devHost, LaneKeyFingers laneKeys);

  // Appends the engine events `event` stands for to `out` (none for events that are not input).
  void Translate(const SDL_Event& event, const Sizes& sizes, std::vector<InputEvent>& out);

 private:
  bool devHost_;
  LaneKeyFingers laneKeys_;
  FingerIds fingers_;  // SDL's touch fingers
  bool mouseFingerDown_ = false;
};

// The engine's key for an SDL key code, or None.
Key KeyFromSdl(int sdlKeycode);

}  // namespace snail
