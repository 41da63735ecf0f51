// The lane keys as fingers, for a backend's input: a lane key going down puts a finger of its own
// on its lane's button, and coming up lifts it. Each backend reads its own key events and hands
// the engine's key here.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"

namespace snail {

class Engine;

class LaneKeyFingers {
 public:
  // Where a lane's key touches (empty while the lane has no button), and the lane of a key.
  using PointOf = std::function<std::optional<Vector2>(int lane)>;
  using LaneOf = std::function<std::optional<int>(Key)>;
  LaneKeyFingers(PointOf pointOf, LaneOf laneOf) : pointOf_(std::move(pointOf)), laneOf_(std::move(laneOf)) {}
  // The engine's LaneKeys, looked up at each key (the race sets and clears its buttons).
  static LaneKeyFingers Of(Engine& engine);

  // A key went down or up (repeats already left out): the finger events of a lane key to `out`.
  void OnKey(bool down, Key key, std::vector<InputEvent>& out);

 private:
  PointOf pointOf_;
  LaneOf laneOf_;
  std::vector<int> lanesDown_;  // lanes whose key holds a finger down
};

}  // namespace snail
