// The tutorial's victory shot.
#include "tutorial/TutorialCamController.h"

#include "platform/core/Engine.h"
#include "platform/render/BloomAndLensFlares.h"
#include "platform/render/Camera.h"
#include "platform/render/Greyscale.h"
#include "platform/render/OptimisedBloom.h"
#include "platform/render/VignetteAndChromaticAberration.h"

namespace snail {

void TutorialCamController::initEffects() {
  fx.clear();
  // The controller sits on the main camera's object; elsewhere it looks the main camera up.
  Camera* cam = GetComponent<Camera>() ? GetComponent<Camera>() : Camera::main();
  if (!cam) return;
  GameObject& camera = cam->gameObject();
  if (auto* e = camera.GetComponent<Greyscale>()) fx.emplace_back(e);
  if (auto* e = camera.GetComponent<VignetteAndChromaticAberration>()) fx.emplace_back(e);
  if (auto* e = camera.GetComponent<OptimisedBloom>()) fx.emplace_back(e);
  if (auto* e = camera.GetComponent<BloomAndLensFlares>()) fx.emplace_back(e);
}

void TutorialCamController::victoryShot() {
  EnableCameraEffects(true);
  StartCoroutine(doTheFlash());
}

void TutorialCamController::EnableCameraEffects(bool isEnabled) {
  for (auto& effect : fx)
    if (effect) effect->SetEnabled(isEnabled);
}

Routine TutorialCamController::doTheFlash() {
  Ref<BloomAndLensFlares> flares = GetComponentInChildren<BloomAndLensFlares>(true);
  auto set = [&flares](float threshold) {
    if (!flares) return;  // gone with the screen
    flares->bloomThreshold = threshold;
    flares->lensFlareThreshold = threshold;
  };
  // Within one frame: only the last value stays, the small remainder just above 0, so the picture
  // flares up; then back to just below 4.
  for (float a = 4; a > 0; a -= 0.1f) set(a);
  co_await wait::seconds(0.3f);
  for (float a = 0; a < 4; a += 0.1f) set(a);
  co_await wait::frame();
}

}  // namespace snail
