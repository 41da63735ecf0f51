// The idle bob of menu titles and pieces.
#include "screens/widgets/Bob.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace snail {

void Bob::Update() {
  elapsed_ += Time::deltaTime();
  const float offset =
      amplitude * std::sin(2 * std::numbers::pi_v<float> * (elapsed_ / std::max(period, 0.01f) + phase));
  // Relative to wherever the object is now, so an opening move on the same object still works.
  Vector3 p = transform().localPosition();
  p.y += offset - last_;
  transform().SetLocalPosition(p);
  last_ = offset;
}

}  // namespace snail
