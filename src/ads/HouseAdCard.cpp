// Keeping the house ad over the view.
#include "ads/HouseAdCard.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace snail {

namespace {
constexpr Vector2 kCloseInset{-72, -72};
constexpr Vector2 kTestInset{110, 44};
}  // namespace

void HouseAdCard::Place() {
  Camera* camera = Camera::main();
  if (!camera) return;
  const Vector2 view = camera->viewSize();
  if (view.y <= 0) return;
  const float unit = view.y / kViewHeight;
  // In front of the scene at z 0, like the screens' own overlay, but drawn over it (sorting).
  const Vector3 middle = camera->ViewportToWorldPoint({0.5f, 0.5f, -camera->transform().position().z});
  transform().SetPosition({middle.x, middle.y, 0});
  transform().SetLocalScale({unit, unit, 1});
  const float halfWidth = kViewHeight * view.x / view.y * 0.5f;
  const float halfHeight = kViewHeight * 0.5f;
  if (GameObject* close = closeCorner.get())
    close->transform().SetLocalPosition({halfWidth + kCloseInset.x, halfHeight + kCloseInset.y, 0});
  if (GameObject* tag = testCorner.get())
    tag->transform().SetLocalPosition({-halfWidth + kTestInset.x, -halfHeight + kTestInset.y, 0});
}

}  // namespace snail
