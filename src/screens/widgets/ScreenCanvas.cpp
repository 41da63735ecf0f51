// The overlay's placement over the camera's view.
#include "screens/widgets/ScreenCanvas.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace snail {

void ScreenCanvas::LateUpdate() { Place(); }

void ScreenCanvas::Place() {
  if (!camera) camera = Camera::main();
  Camera* cam = camera.get();
  if (!cam) return;
  // The object sits on the view's bottom-left corner, scaled so 720 canvas units fill its height;
  // its children stand at their anchors in those units. Drawn just in front of the scene (z 0).
  const Vector2 view = cam->viewSize();
  const float unit = view.y / kCanvasHeight;
  const Vector3 corner = cam->ViewportToWorldPoint({0, 0, -cam->transform().position().z});
  const float width = kCanvasHeight * (view.y > 0 ? view.x / view.y : 1);
  const int screen = Screens::ActiveNumber();
  // An anchor on the canvas itself moves the whole canvas (a one-piece overlay such as a label).
  Vector2 own{};
  if (auto* at = GetComponent<CanvasAnchor>()) {
    const CanvasAnchor::Place place = at->PlaceOn(screen);
    own = {(place.anchor.x * width + place.offset.x) * unit, (place.anchor.y * kCanvasHeight + place.offset.y) * unit};
  }
  transform().SetPosition({corner.x + own.x, corner.y + own.y, 0});
  transform().SetLocalScale({unit, unit, 1});
  for (Transform* child : transform().children()) {
    if (auto* at = child->gameObject().GetComponent<CanvasAnchor>()) {
      const CanvasAnchor::Place place = at->PlaceOn(screen);
      child->SetLocalPosition(
          {place.anchor.x * width + place.offset.x, place.anchor.y * kCanvasHeight + place.offset.y, 0});
    }
  }
}

}  // namespace snail
