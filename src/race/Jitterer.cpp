// Makes an object tremble around its place.
#include "race/Jitterer.h"

#include "platform/core/Engine.h"
#include "platform/core/Mathf.h"

namespace snail {

void Jitterer::Start() {
  OrigPos = transform().localPosition();
  m_DesiredPos = OrigPos;
  CurrentTime = TimeFrame;
}

void Jitterer::Update() {
  CurrentTime -= Time::deltaTime();
  if (CurrentTime <= 0) {
    m_DesiredPos = {Random::Range(OrigPos.x - Jitter, OrigPos.x + Jitter),
                    Random::Range(OrigPos.y - Jitter, OrigPos.y + Jitter), 0};
    CurrentTime = TimeFrame;
  }
  Warp();
}

void Jitterer::Warp() {
  const float dt = Time::deltaTime();
  if (dt <= 0) return;  // the smoothing divides by the step
  transform().SetLocalPosition(
      Mathf::SmoothDamp(transform().localPosition(), m_DesiredPos, m_MoveVelocity, m_DampTime, dt));
}

}  // namespace snail
