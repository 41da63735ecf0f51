// The tutorial's tap button.
#include "tutorial/TutorialButtonController.h"

#include "common/LerpPosition.h"
#include "controls/ButtonTouches.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "tutorial/TutorialButtonPulseReceiver.h"

namespace snail {

// Feeds touches and mouse presses into one press and release pair, which switches the clip's frame
// and drives the pulse receiver. Awake gathers the components from this object, Update polls the
// touches every frame, and ButtonTouchIndex ties a release to its press.
void TutorialButtonController::Awake() {
  initLerpPosition();
  MyCollider = GetComponent<CircleCollider2D>();
  myClipMovieClip = GetComponent<Clip>();
  tutorialButtonPulseReceiver = GetComponent<TutorialButtonPulseReceiver>();
}

void TutorialButtonController::initLerpPosition() { myLerpPosition = GetComponent<LerpPosition>(); }

void TutorialButtonController::RaiseButton() {
  // Looked up again here, so a call that comes before Awake can still reach the component.
  if (!myLerpPosition) initLerpPosition();
  if (myLerpPosition) myLerpPosition->originToTarget();
}

void TutorialButtonController::CheckTouch() {
  ReadButtonTouches(
      MyCamera.get(), MyCollider.get(), [this](std::int32_t finger) { ButtonPress(finger); },
      [this](std::int32_t finger) { ButtonRelease(finger); });
}

void TutorialButtonController::OnMouseDown() {
  if (Engine::Current().devHost()) ButtonPress(0);
}

void TutorialButtonController::OnMouseUp() {
  if (Engine::Current().devHost()) ButtonRelease(0);
}

void TutorialButtonController::ButtonPress(std::int32_t touchIndex) {
  if (myClipMovieClip) myClipMovieClip->GotoAndStop(kPressedFrame);
  if (tutorialButtonPulseReceiver) tutorialButtonPulseReceiver->Press();
  ButtonTouchIndex = touchIndex;
}

void TutorialButtonController::ButtonRelease(std::int32_t touchIndex) {
  // The latest press takes over: if finger 1 and then finger 2 press, lifting 1 changes nothing
  // and lifting 2 releases.
  if (touchIndex != ButtonTouchIndex) return;
  if (tutorialButtonPulseReceiver) tutorialButtonPulseReceiver->Release();
  if (myClipMovieClip) myClipMovieClip->GotoAndStop(kReleasedFrame);
}

}  // namespace snail
