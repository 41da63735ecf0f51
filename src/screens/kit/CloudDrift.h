// The endless drift of a sky's clouds, shared by the race and the menus.
#pragma once

#include <memory>

#include "platform/core/Vector.h"
#include "platform/render/KeyframeClip.h"

namespace snail {

// A looping move from `at` out past one side (x = -reach), back in from the other (x = +reach) and
// on to `at` again, at one steady speed: one round takes `crossingSeconds` of game time.
std::shared_ptr<KeyframeClip> CloudDrift(Vector2 at, float reach, float crossingSeconds);

}  // namespace snail
