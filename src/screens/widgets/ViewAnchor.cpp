// Menu pieces that follow the view's shape.
#include "screens/widgets/ViewAnchor.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace snail {

void ViewAnchor::Start() {
  // The builder placed it for the view it was built for.
  if (Camera* cam = Camera::main()) placedFor_ = cam->viewSize();
}

void ViewAnchor::LateUpdate() {
  Camera* cam = Camera::main();
  if (!cam) return;
  const Vector2 view = cam->viewSize();
  if (view.x != placedFor_.x || view.y != placedFor_.y) Place(view);
}

void ViewAnchor::Place(Vector2 view) {
  placedFor_ = view;
  const Vector3 centre = Camera::main()->transform().position();
  const Vector3 now = transform().position();
  transform().SetPosition(
      {centre.x + (anchor.x - 0.5f) * view.x + offset.x, centre.y + (anchor.y - 0.5f) * view.y + offset.y, now.z});
  if (stretchWidth > 0) {
    const Vector3 scale = transform().localScale();
    transform().SetLocalScale({(view.x + stretchMargin) / stretchWidth, scale.y, scale.z});
  }
}

}  // namespace snail
