// Slides its object between two marked places.
#include "common/LerpPosition.h"

#include "platform/core/Engine.h"

namespace snail {

// Slides the object with a coroutine that gets both end positions by value, so moving a marker
// midway does not change a running slide. A missing place counts as the world origin.
Vector3 LerpPosition::PlaceOf(const Ref<GameObject>& place) {
  return place ? place->transform().position() : Vector3{};
}

// An object switched off (the controls of a friend's lane, played on their phone) stays where it
// is: it has no routine to run.
void LerpPosition::originToTarget(float time) {
  if (gameObject().activeInHierarchy())
    StartCoroutine(PositionLerp(PlaceOf(OrigPosition), PlaceOf(TargetPosition), time));
}

void LerpPosition::targetToOrigin(float time) {
  if (gameObject().activeInHierarchy())
    StartCoroutine(PositionLerp(PlaceOf(TargetPosition), PlaceOf(OrigPosition), time));
}

Routine LerpPosition::PositionLerp(Vector3 Start, Vector3 End, float time) {
  float t = 0;
  while (t < time) {
    transform().SetPosition(Vector3::LerpUnclamped(Start, End, t / time));
    co_await wait::frame();
    t += Time::fixedDeltaTime();
  }
  // The steps need not land on t = time, so the end is set outright. A time of 0 skips the loop,
  // and with it the division, and jumps here.
  transform().SetPosition(End);
  co_await wait::frame();
}

}  // namespace snail
