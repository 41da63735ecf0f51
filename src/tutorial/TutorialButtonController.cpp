// The tutorial's tap button.
#include "tutorial/TutorialButtonController.h"

#include "common/LerpPosition.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "tutorial/TutorialButtonPulseReceiver.h"

namespace snail {

// Turns touches on the circle collider into presses and releases, switching the clip's frame and
// telling the pulse receiver each time. Update polls the touches; a press records its finger id,
// and a release passes only if its id matches that record. Mouse events join the same path as
// finger 0.
void TutorialButtonController::Awake() {
  initLerpPosition();
  MyCollider = GetComponent<CircleCollider2D>();
  myClipMovieClip = GetComponent<Clip>();
  tutorialButtonPulseReceiver = GetComponent<TutorialButtonPulseReceiver>();
}

void TutorialButtonController::initLerpPosition() { myLerpPosition = GetComponent<LerpPosition>(); }

void TutorialButtonController::RaiseButton() {
  // Looks the component up again if it is not set, so the call also works before Awake has run.
  if (!myLerpPosition) initLerpPosition();
  if (myLerpPosition) myLerpPosition->originToTarget();
}

void TutorialButtonController::CheckTouch() {
  const int count = Input::touchCount();
  for (int i = 0; i < count; ++i) {
    const Touch touch = Input::GetTouch(i);
    if (touch.phase == TouchPhase::Began && MyCamera && MyCollider) {
      const Vector3 world = MyCamera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
      if (MyCollider->OverlapPoint(world.xy())) ButtonPress(touch.fingerId);
    }
    // A cancelled touch is not an ended one: it releases nothing.
    if (touch.phase == TouchPhase::Ended) ButtonRelease(touch.fingerId);
  }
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
  // With two fingers the later press wins: after presses by 0 and then 1, lifting 0 stops here and
  // lifting 1 releases the button.
  if (touchIndex != ButtonTouchIndex) return;
  if (tutorialButtonPulseReceiver) tutorialButtonPulseReceiver->Release();
  if (myClipMovieClip) myClipMovieClip->GotoAndStop(kReleasedFrame);
}

void TutorialButtonController::OnCloned(const CloneMap& map) {
  map.Remap(MyCamera);
  map.Remap(MyCollider);
  map.Remap(myLerpPosition);
  map.Remap(myClipMovieClip);
  map.Remap(tutorialButtonPulseReceiver);
}

}  // namespace snail
