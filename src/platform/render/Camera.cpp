// Camera views and the conversions between world, viewport and screen points.
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/render/Display.h"
#include "platform/render/DrawableRegistry.h"

namespace snail {

// Derives a camera's view afresh on each call from its settings, its transform and the display
// size, so a resize or a move shows in the next conversion. The matrices and point conversions
// build on halfView, pixelRect and cameraToWorldMatrix. World points reach the screen through
// viewport fractions, and the way back undoes both steps. Enabling puts the camera in the registry
// that main searches.
Camera* Camera::main() {
  DrawableRegistry* registry = DrawableRegistry::Find();
  if (!registry) return nullptr;
  for (Camera* camera : registry->cameras())
    if (camera->CompareTag(kMainCameraTag)) return camera;
  return nullptr;
}

void Camera::OnEnable() { DrawableRegistry::Of(Engine::Current()).Add(*this); }

void Camera::OnDisable() {
  // Find, unlike Of, makes no registry and copes with no running engine, so disabling during
  // shutdown does nothing.
  if (DrawableRegistry* registry = DrawableRegistry::Find()) registry->Remove(*this);
}

Rect Camera::pixelRect() const {
  const Display& display = Display::Current();
  float w = static_cast<float>(display.width()), h = static_cast<float>(display.height());
  return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

float Camera::orthographicSize() const { return interface_ ? pixelHeight() * 0.5f : orthographicSize_; }

float Camera::aspect() const {
  // An interface camera ignores a fixed aspect, which would break its one unit per pixel.
  if (aspect_ > 0 && !interface_) return aspect_;
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector2 Camera::halfView() const {
  float half = orthographicSize();
  return {half * aspect(), half};
}

Vector2 Camera::viewSize() const { return halfView() * 2.0f; }

Matrix4x4 Camera::cameraToWorldMatrix() const {
  if (interface_) {
    // The view is centred on the pixel rectangle, so world points are screen points.
    Rect r = pixelRect();
    // On a full 1280 × 720 display the centre is (640, 360) and the half view is the same, so the
    // view spans 0 … 1280 by 0 … 720. The object's x, y and rotation play no part.
    Vector3 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f, transform().position().z};
    return Matrix4x4::TRS(centre, {}, {1, 1, 1});
  }
  return Matrix4x4::TRS(transform().position(), transform().eulerAngles(), {1, 1, 1});
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().AffineInverse(); }

Matrix4x4 Camera::worldToClipMatrix() const {
  Vector2 half = halfView();
  Matrix4x4 projection;
  projection.m[0][0] = 1.0f / half.x;
  projection.m[1][1] = 1.0f / half.y;
  // With planes 0.3 and 1000, z = 0.3 gives (0.6 − 1000.3) / 999.7 = −1 and z = 1000 gives 1.
  projection.m[2][2] = 2.0f / (far_ - near_);
  projection.m[2][3] = -(far_ + near_) / (far_ - near_);
  projection.m[3][3] = 1;
  return projection * worldToCameraMatrix();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 local = worldToCameraMatrix().MultiplyPoint(world);
  Vector2 half = halfView();
  // With a half height of 5, a local y of 2.5 gives 2.5 / 10 + 0.5 = 0.75.
  return {local.x / (2 * half.x) + 0.5f, local.y / (2 * half.y) + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  Vector2 half = halfView();
  Vector3 local{(viewport.x - 0.5f) * 2 * half.x, (viewport.y - 0.5f) * 2 * half.y, viewport.z};
  return cameraToWorldMatrix().MultiplyPoint(local);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  Rect r = pixelRect();
  return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z};
}

}  // namespace snail
