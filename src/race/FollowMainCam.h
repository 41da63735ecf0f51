// Keeps a second camera locked onto the main race camera: same size, same place.
#pragma once

#include "platform/core/Component.h"

namespace snail {

class Camera;

class FollowMainCam : public Behaviour<FollowMainCam> {
 public:
  Ref<Camera> mainCamera;  // the main camera, found at creation unless the layout gives one
  Ref<Camera> thisCamera;

  void Awake() override;
  void Update() override;
};

}  // namespace snail
