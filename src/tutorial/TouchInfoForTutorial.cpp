// The tutorial's touch areas.
#include "tutorial/TouchInfoForTutorial.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Camera.h"
#include "tutorial/AnimManager.h"

namespace snail {

// Turns touches that begin inside the polygon into bonus reports: Start finds the collider and the
// script, Update polls the touches, and both the touch and the mouse path end in SendSignal.
void TouchInfoForTutorial::Start() {
  MyCollider = GetComponent<PolygonCollider2D>();
  MyAnimManager = FindObjectOfType<AnimManager>();
}

void TouchInfoForTutorial::CheckTouch() {
  Camera* cam = Camera::main();
  if (!cam || !MyCollider) return;
  const int count = Input::touchCount();
  for (int i = 0; i < count; ++i) {
    const Touch touch = Input::GetTouch(i);
    // A finger held down or dragged in from outside reports nothing further; two that begin inside
    // in the same frame report twice.
    if (touch.phase != TouchPhase::Began) continue;
    const Vector3 world = cam->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
    if (MyCollider->OverlapPoint(world.xy())) SendSignal();
  }
}

void TouchInfoForTutorial::OnMouseDown() {
  if (Engine::Current().devHost()) SendSignal();
}

void TouchInfoForTutorial::SendSignal() {
  if (MyAnimManager) MyAnimManager->GetBonus();
}

}  // namespace snail
