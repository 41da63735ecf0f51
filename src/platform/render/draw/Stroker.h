// Turns a polyline into the triangles of a line of some width, with joins, caps and soft edges.
#pragma once

#include <span>

#include "platform/core/Vector.h"
#include "platform/render/draw/Tessellation.h"

namespace snail {

enum class LineJoin { Miter, Round, Bevel };
enum class LineCap { Butt, Round, Square };

struct StrokeStyle {
  float width = 1;
  LineJoin join = LineJoin::Round;
  LineCap cap = LineCap::Round;
  float miterLimit = 4;  // a miter longer than this many half-widths becomes a bevel
};

// Which borders of a stroke get the one-pixel soft fringe.
enum class StrokeFringe { None, Both, LeftOnly, RightOnly };

// Appends the stroke of `points` (closed: back to the first point) to `out`. `tolerance` bounds the
// chords of round joins and caps. Left and right are as seen walking the points in order.
void StrokePolyline(std::span<const Vector2> points, bool closed, const StrokeStyle& style, float tolerance,
                    StrokeFringe fringe, Tessellation& out);

}  // namespace snail
