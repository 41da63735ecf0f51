// The race camera rig.
#include "race/CamController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Mathf.h"
#include "platform/render/Animator.h"
#include "platform/render/BloomAndLensFlares.h"
#include "platform/render/Camera.h"
#include "platform/render/Greyscale.h"
#include "platform/render/OptimisedBloom.h"
#include "platform/render/VignetteAndChromaticAberration.h"

namespace snail {

// Finds the camera, its filters and its opening animator, then drives the rig from the fixed step.
// While the animator is enabled the rig stays still; once the move has played through, the event's
// listener disables the animator, and later steps glide and zoom towards the active targets. The
// filter list built here is also what the finish effects switch on and flash, so the camera has to
// be found before the filters are collected.
void CamController::Awake() {
  m_Camera = GetComponentInChildren<Camera>(true);
  initEffects();
  if (m_Camera) myAnimator = m_Camera->GetComponentInChildren<Animator>(true);
}

void CamController::initEffects() {
  fx.clear();
  if (!m_Camera) return;
  GameObject& camera = m_Camera->gameObject();
  // The order of these four additions matters: doTheFlash looks for the lens flares at index 3.
  if (auto* e = camera.GetComponent<Greyscale>()) fx.emplace_back(e);
  if (auto* e = camera.GetComponent<VignetteAndChromaticAberration>()) fx.emplace_back(e);
  if (auto* e = camera.GetComponent<OptimisedBloom>()) fx.emplace_back(e);
  if (auto* e = camera.GetComponent<BloomAndLensFlares>()) fx.emplace_back(e);
}

void CamController::Start() {
  // The first listener: it switches the opening move off, so the event fires once.
  OnCameraMovementStopped.AddListener([this] { InitializeCameraZoomer(); });
}

void CamController::InitializeCameraZoomer() {
  if (myAnimator) myAnimator->SetEnabled(false);
}

void CamController::FixedUpdate() {
  if (Animator* opening = myAnimator.get(); opening && opening->isActiveAndEnabled()) {
    // The listener added in Start disables the animator during this call, so the next step gets
    // past the check above and begins to follow the targets.
    if (opening->currentState().normalizedTime >= 1) OnCameraMovementStopped.Invoke();
    return;
  }
  Move();
  Zoom();
}

void CamController::FindAveragePosition() {
  Vector3 sum{};
  int count = 0;
  for (const auto& target : m_Targets) {
    if (!target || !target->activeInHierarchy()) continue;
    sum += target->transform().position();
    ++count;
  }
  // With no active target the last desired position stands, which also avoids a division by zero.
  if (count == 0) return;
  const Vector3 average = sum / static_cast<float>(count);
  // The rig never moves vertically.
  m_DesiredPosition = {average.x, transform().position().y, average.z};
}

void CamController::Move() {
  FindAveragePosition();
  transform().SetPosition(
      Mathf::SmoothDamp(transform().position(), m_DesiredPosition, m_MoveVelocity, m_DampTime, Time::fixedDeltaTime()));
}

float CamController::Aspect() const { return m_Camera ? m_Camera->aspect() : 1.0f; }

float CamController::FindRequiredSize() const {
  const Vector3 desired = transform().InverseTransformPoint(m_DesiredPosition);
  float size = 0;
  for (const auto& target : m_Targets) {
    if (!target || !target->activeInHierarchy()) continue;
    const Vector3 d = transform().InverseTransformPoint(target->transform().position()) - desired;
    size = std::max(size, std::fabs(d.y));
    // Orthographic size is half the view's height, so a sideways distance is divided by the
    // aspect. With an aspect of 2, a target 10 across and 3 up needs max(3, 10 / 2) = 5, and the
    // default buffer makes that 85.
    size = std::max(size, std::fabs(d.x) / Aspect());
  }
  return std::max(size + m_ScreenEdgeBuffer, m_MinSize);
}

void CamController::Zoom() {
  if (!m_Camera) return;
  // m_ZoomSpeed carries the smoothing velocity from one step to the next; resetting it between
  // steps would make the zoom jerk.
  m_Camera->SetOrthographicSize(Mathf::SmoothDamp(m_Camera->orthographicSize(), FindRequiredSize(), m_ZoomSpeed,
                                                  m_DampTime, Time::fixedDeltaTime()));
}

void CamController::victoryShot() {
  EnableCameraEffects(true);
  StartCoroutine(doTheFlash());
}

void CamController::EnableCameraEffects(bool isEnabled) {
  for (auto& effect : fx)
    if (effect) effect->SetEnabled(isEnabled);
}

Routine CamController::doTheFlash() {
  auto* flares = fx.size() > 3 ? dynamic_cast<BloomAndLensFlares*>(fx[3].get()) : nullptr;
  auto set = [this](float threshold) {
    // The filter may be gone once the screen has moved on.
    if (auto* f = fx.size() > 3 ? dynamic_cast<BloomAndLensFlares*>(fx[3].get()) : nullptr) {
      f->bloomThreshold = threshold;
      f->lensFlareThreshold = threshold;
    }
  };
  if (!flares) co_return;
  // Down to the last value above 0 within one frame: the picture flares up.
  for (float v = 4; v > 0; v -= 0.1f) set(v);
  // The low thresholds stay for this wait; the loop after it raises them again without pausing, so
  // the flare ends at once instead of fading.
  co_await wait::seconds(0.3f);
  for (float v = 0; v < 4; v += 0.1f) set(v);
  co_await wait::frame();
}

}  // namespace snail
