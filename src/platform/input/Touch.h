// One finger on the screen, as one frame sees it.
#pragma once

#include "platform/core/Vector.h"

namespace snail {

// Began: the finger went down in this frame. Ended: it was lifted in this frame. Cancelled: the
// device took the touch away (a call came in, the palm was rejected); it is not a lift.
enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int fingerId = 0;  // stays the same from Began to Ended for one finger
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;  // screen pixels, origin at the bottom left
};

}  // namespace snail
