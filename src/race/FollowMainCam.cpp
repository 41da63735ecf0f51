// Keeps a second camera locked onto the main race camera.
#include "race/FollowMainCam.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace snail {

// Awake settles which two cameras are paired, and Update copies size and position every frame.
// Nothing is copied when either camera is gone or both are the same one.
void FollowMainCam::Awake() {
  if (!mainCamera) mainCamera = Camera::main();
  thisCamera = GetComponent<Camera>();
}

void FollowMainCam::Update() {
  Camera* main = mainCamera.get();
  Camera* self = thisCamera.get();
  if (!main || !self || main == self) return;
  self->SetOrthographicSize(main->orthographicSize());
  self->transform().SetPosition(main->transform().position());
}

}  // namespace snail
