// Placing an object at the view's bottom right corner.
#include "screens/widgets/BottomRight.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace snail {

void BottomRight::Start() {
  MyRT = &transform();
  Camera* cam = Camera::main();
  if (!cam) return;
  const Vector3 corner = cam->ViewportToWorldPoint({1, 0, -cam->transform().position().z});
  MyRT->SetPosition({corner.x, corner.y, 0});
}

}  // namespace snail
