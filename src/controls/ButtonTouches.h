// How a round tap button reads the fingers of this frame, shared by the lanes' buttons and the
// tutorial's.
#pragma once

#include <cstdint>

#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"

namespace snail {

// `press(finger)` for each touch that begins on the collider, `release(finger)` for each touch
// that ends anywhere (the button decides whether it was its finger). A cancelled touch is not an
// ended one: it releases nothing.
template <class Press, class Release>
void ReadButtonTouches(Camera* camera, CircleCollider2D* collider, Press press, Release release) {
  const int count = Input::touchCount();
  for (int i = 0; i < count; ++i) {
    const Touch touch = Input::GetTouch(i);
    if (touch.phase == TouchPhase::Began && camera && collider) {
      const Vector3 world = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
      if (collider->OverlapPoint(world.xy())) press(std::int32_t{touch.fingerId});
    }
    if (touch.phase == TouchPhase::Ended) release(std::int32_t{touch.fingerId});
  }
}

}  // namespace snail
