// The endless drift of a sky's clouds.
#include "screens/kit/CloudDrift.h"

namespace snail {

std::shared_ptr<KeyframeClip> CloudDrift(Vector2 at, float reach, float crossingSeconds) {
  const float speed = 2 * reach / crossingSeconds;
  const float toEdge = (at.x + reach) / speed;
  auto drift = std::make_shared<KeyframeClip>();
  drift->name = "CloudDrift";
  drift->loop = true;
  drift->eased = false;
  drift->length = crossingSeconds;
  const auto point = [&](float x) { return Vector3{x, at.y, 0}; };
  // The jump from one side to the other takes a thousandth of a second, out of view.
  drift->localPosition = {
      {0, point(at.x)}, {toEdge, point(-reach)}, {toEdge + 0.001f, point(reach)}, {crossingSeconds, point(at.x)}};
  return drift;
}

}  // namespace snail
