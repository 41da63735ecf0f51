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

void Breathe::Step(Vector3& scale, Vector3& euler) {
  if (MaxScale <= scale.x) isShrinking = true;
  if (MinScale >= scale.x) isShrinking = false;
  const float d = isShrinking ? -Speed : Speed;
  // The depth scale is kept: a zero depth would make the object's transform non-invertible, and
  // touch tests on it and its children go through the inverse.
  scale = {scale.x + d, scale.y + d, scale.z};
  euler.z += isShrinking ? 0.1f : -0.1f;
}

void Breathe::DoBreathing() {
  if (!isBreathing) return;
  CatchUp(1);
}

void Breathe::CatchUp(int frames) {
  if (frames <= 0) return;
  Transform& t = transform();
  Vector3 scale = t.localScale();
  Vector3 euler = t.localEulerAngles();
  for (int i = 0; i < frames; ++i) Step(scale, euler);
  t.SetLocalScale(scale);
  t.SetLocalEulerAngles(euler);
}

}  // namespace snail
