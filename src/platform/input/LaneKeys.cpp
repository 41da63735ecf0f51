// Keyboard keys that press the race's lane buttons as a finger would.
#include "platform/input/LaneKeys.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace snail {

// Keeps a button, a camera and a key per lane, in arrays indexed by lane. ScreenPoint combines the
// first two into a touch position, and LaneOf searches the keys. The button and camera accessors
// use at(), which throws for a lane outside 0 and 1.
LaneKeys& LaneKeys::Current() { return Engine::Current().System<LaneKeys>(); }

void LaneKeys::SetButton(int lane, GameObject& button, Camera* camera) {
  buttons_.at(static_cast<std::size_t>(lane)) = Ref<GameObject>(&button);
  cameras_.at(static_cast<std::size_t>(lane)) = Ref<Camera>(camera);
}

void LaneKeys::ClearButton(int lane) {
  buttons_.at(static_cast<std::size_t>(lane)) = {};
  cameras_.at(static_cast<std::size_t>(lane)) = {};
}

std::optional<Vector2> LaneKeys::ScreenPoint(int lane) const {
  GameObject* object = button(lane);
  Camera* camera = cameras_.at(static_cast<std::size_t>(lane)).get();
  // Covers both a button set without a camera and one whose camera has since gone.
  if (!camera) camera = Camera::main();
  if (!object || !camera) return std::nullopt;
  return camera->WorldToScreenPoint(object->transform().position()).xy();
}

GameObject* LaneKeys::button(int lane) const { return buttons_.at(static_cast<std::size_t>(lane)).get(); }

std::optional<int> LaneKeys::LaneOf(Key k) const {
  // If both lanes share a key, lane 0 wins.
  for (int lane = 0; lane < kLanes; ++lane)
    if (keys_[static_cast<std::size_t>(lane)] == k) return lane;
  return std::nullopt;
}

}  // namespace snail
