// Slides its object between a resting place and a shown place; how the tap button and the colour
// wheel move into and out of view.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace snail {

class LerpPosition : public Behaviour<LerpPosition> {
 public:
  // Seconds of one slide, counted in fixed simulation steps (one per drawn frame).
  static constexpr float lerpTime = 0.2f;

  // Layout: the places (only their world positions count, read when a slide starts).
  Ref<GameObject> OrigPosition;
  Ref<GameObject> TargetPosition;

  void originToTarget() { originToTarget(lerpTime); }
  void targetToOrigin() { targetToOrigin(lerpTime); }
  void originToTarget(float time);
  void targetToOrigin(float time);

  // Places the object on the line Start → End each frame; a slide started while another runs goes
  // on beside it, and the one that ends last leaves the object at its End.
  Routine PositionLerp(Vector3 Start, Vector3 End, float time);

 private:
  static Vector3 PlaceOf(const Ref<GameObject>& place);
};

}  // namespace snail
