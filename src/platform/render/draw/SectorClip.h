// Cuts a draw list down to a sector around a centre: the radial fill of interface images.
#pragma once

#include "platform/core/Vector.h"
#include "platform/render/draw/DrawList.h"

namespace snail {

// Appends to `out` the parts of `in`'s triangles that lie in the sector from `startDegrees` to
// `endDegrees` (counter-clockwise from the first to the second; a span of 360 or more keeps
// everything, 0 or less keeps nothing) around `center`. Colours, texture coordinates and fringe
// directions are interpolated along cut edges. Text runs are not kept.
void ClipToSector(const DrawList& in, Vector2 center, float startDegrees, float endDegrees, DrawList& out);

}  // namespace snail
