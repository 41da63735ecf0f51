// Makes a sprite pulse and sway gently.
#include "race/Breathe.h"

#include "platform/core/GameObject.h"

namespace snail {

void Breathe::Awake() {
  InitScales();
  isBreathing = true;
}

void Breathe::InitScales() {
  Speed = 0.007f;
  OrigScale = transform().localScale().x;
  MaxScale = OrigScale * 1.02f;
  MinScale = OrigScale / 1.02f;
}

void Breathe::DoBreathing() {
  if (!isBreathing) return;
  Transform& t = transform();
  Vector3 scale = t.localScale();
  if (MaxScale <= scale.x) isShrinking = true;
  if (MinScale >= scale.x) isShrinking = false;
  const float d = isShrinking ? -Speed : Speed;
  // The depth scale is kept: a zero depth would make the object's transform non-invertible, and
  // touch tests on it and its children go through the inverse.
  t.SetLocalScale({scale.x + d, scale.y + d, scale.z});
  Vector3 euler = t.localEulerAngles();
  euler.z += isShrinking ? 0.1f : -0.1f;
  t.SetLocalEulerAngles(euler);
}

}  // namespace snail
