// The lane keys as fingers.
#include "platform/input/LaneKeyFingers.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/LaneKeys.h"

namespace snail {

// Turns key events into finger events, using two lookups: key to lane, then lane to screen point.
// Of binds both to the engine, which is captured by reference and must outlive the result. OnKey
// remembers the lanes it has pressed, so a lift is sent only after a matching press.
LaneKeyFingers LaneKeyFingers::Of(Engine& engine) {
  return LaneKeyFingers(
      [&engine](int lane) -> std::optional<Vector2> {
        LaneKeys* keys = engine.FindSystem<LaneKeys>();
        return keys ? keys->ScreenPoint(lane) : std::nullopt;
      },
      [&engine](Key k) -> std::optional<int> {
        LaneKeys* keys = engine.FindSystem<LaneKeys>();
        return keys ? keys->LaneOf(k) : std::nullopt;
      });
}

void LaneKeyFingers::OnKey(bool down, Key key, std::vector<InputEvent>& out) {
  std::optional<int> lane = laneOf_ ? laneOf_(key) : std::nullopt;
  if (!lane) return;
  // Lane 1 gives finger 101.
  const int finger = LaneKeys::kFirstFingerId + *lane;
  const bool held = std::find(lanesDown_.begin(), lanesDown_.end(), *lane) != lanesDown_.end();
  if (down && !held) {
    // Without a point the lane isn't recorded, so its later release sends nothing.
    if (std::optional<Vector2> at = pointOf_ ? pointOf_(*lane) : std::nullopt) {
      lanesDown_.push_back(*lane);
      out.push_back(InputEvent::FingerDown(finger, *at));
    }
  } else if (!down && held) {
    std::erase(lanesDown_, *lane);
    std::optional<Vector2> at = pointOf_ ? pointOf_(*lane) : std::nullopt;
    // A held finger is lifted even if its button has gone, then at a default point.
    out.push_back(InputEvent::FingerUp(finger, at.value_or(Vector2{})));
  }
}

}  // namespace snail
