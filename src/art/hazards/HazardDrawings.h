// The drawings of the hazard and bonus pictures with the drawing toolkit, each in its picture's own
// units (the rectangle from (0, 0) to its size, y up).
#pragma once

#include "platform/core/Vector.h"

namespace snail {
class Canvas;
}

namespace snail::HazardDrawings {

// How the falcon holds its wings.
enum class FalconPose { Flap, Dive, Strike };

// One falcon, facing +x (mirrored when `facing` is negative), centred on `at`; `flap` 0 … 1 is the
// wing beat, `tilt` turns the body in degrees, `alpha` fades it.
void Falcon(Canvas& c, Vector2 at, float scale, float tilt, float flap, FalconPose pose, float facing, float alpha);
// The hit: a puff of dust and a ring of feathers around `at`, `t` 0 … 1 from burst to gone.
void FalconHit(Canvas& c, Vector2 at, float scale, float t);

// The barrier in its picture of `size`; `t` 0 is standing, 0 < t ≤ 1 the planks flying off and fading.
void Barrier(Canvas& c, Vector2 size, float t);

// One half of the token (side 0 left, side 1 right), white; `pop` 0 … 1 … 0 swells it in the pickup.
void BonusHalf(Canvas& c, Vector2 size, int side, float pop);
// The rim, the divide and the shine over both halves; `t` 0 at rest, up to 1 as sparkles fly out.
void BonusRim(Canvas& c, Vector2 size, float t);
// A bonus icon by index; `t` 0 at rest, up to 1 as it lifts and fades in the pickup.
void BonusIcon(Canvas& c, Vector2 size, int kind, float t);

}  // namespace snail::HazardDrawings
