// The tutorial camera's victory shot: switches the main camera's image filters on and flashes the
// bloom with lens flares for 0.3 seconds.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace snail {

class ImageFilter;

class TutorialCamController : public Behaviour<TutorialCamController> {
 public:
  // The main camera's filters: greyscale, vignette with chromatic aberration, optimised bloom,
  // bloom with lens flares.
  std::vector<Ref<ImageFilter>> fx;

  void Awake() override { initEffects(); }

  void initEffects();
  void victoryShot();
  void EnableCameraEffects(bool isEnabled);
  Routine doTheFlash();
};

}  // namespace snail
