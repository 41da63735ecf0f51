// Keyboard keys that press the race's lane buttons as a finger would.
#include "platform/input/LaneKeys.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace snail {

LaneKeys& LaneKeys::Current() { return Engine::Current().System<LaneKeys>(); }

void LaneKeys::SetButton(int lane, GameObject& button) { buttons_.at(static_cast<std::size_t>(lane)) = Ref<GameObject>(&button); }

void LaneKeys::ClearButton(int lane) { buttons_.at(static_cast<std::size_t>(lane)) = {}; }

GameObject* LaneKeys::button(int lane) const { return buttons_.at(static_cast<std::size_t>(lane)).get(); }

std::optional<int> LaneKeys::LaneOf(Key k) const {
  for (int lane = 0; lane < kLanes; ++lane)
    if (keys_[static_cast<std::size_t>(lane)] == k) return lane;
  return std::nullopt;
}

}  // namespace snail
