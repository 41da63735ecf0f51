// The opening move of a menu's pieces.
#include "screens/widgets/MoveIn.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace snail {

namespace {
// Eases out past the end and back (an overshoot of about 10 %).
float Overshoot(float t) {
  constexpr float kBack = 1.70158f;
  const float u = t - 1;
  return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
}  // namespace

void MoveIn::Start() {
  rest_ = transform().localPosition();
  transform().SetLocalPosition(rest_ + from);
}

void MoveIn::Update() {
  if (done_) return;
  elapsed_ += Time::deltaTime();
  const float t = std::clamp((elapsed_ - delay) / std::max(seconds, 0.001f), 0.0f, 1.0f);
  transform().SetLocalPosition(rest_ + from * (1 - Overshoot(t)));
  done_ = t >= 1;
}

}  // namespace snail
