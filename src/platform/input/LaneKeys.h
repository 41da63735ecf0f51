// Keyboard keys that press the race's lane buttons as a finger would, for two players on one
// desktop keyboard. The race layout names the buttons; the desktop backend presses them.
#pragma once

#include <array>
#include <optional>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/input/Key.h"

namespace snail {

class Camera;
class Engine;
class GameObject;

// A key held down is a finger of its own (kFirstFingerId + lane) on the named button's screen
// point: it begins when the key goes down and ends when it comes up, like a touch.
class LaneKeys final : public EngineSystem {
 public:
  static constexpr int kLanes = 2;
  // Away from 0 (the desktop mouse), 1 … (touches) and 99 (the computer player).
  static constexpr int kFirstFingerId = 100;

  explicit LaneKeys(Engine& /*engine*/) {}
  // The running engine's lane keys, made on first use.
  static LaneKeys& Current();

  // The button of `lane` (0 or 1): its object's world position, seen through `camera` (the main
  // camera when none is given), is where the key touches. Forgotten when the object goes (a screen
  // load).
  void SetButton(int lane, GameObject& button, Camera* camera = nullptr);
  void ClearButton(int lane);
  // The object of the lane's button, if one is set and alive.
  GameObject* button(int lane) const;
  // Where the lane's key touches, in screen pixels; empty without a button or a camera.
  std::optional<Vector2> ScreenPoint(int lane) const;

  // The key of a lane (default A for lane 0, L for lane 1).
  Key key(int lane) const { return keys_.at(static_cast<std::size_t>(lane)); }
  void SetKey(int lane, Key key) { keys_.at(static_cast<std::size_t>(lane)) = key; }
  // The lane whose key this is, if any.
  std::optional<int> LaneOf(Key key) const;

 private:
  std::array<Ref<GameObject>, kLanes> buttons_;
  std::array<Ref<Camera>, kLanes> cameras_;
  std::array<Key, kLanes> keys_{Key::A, Key::L};
};

}  // namespace snail
