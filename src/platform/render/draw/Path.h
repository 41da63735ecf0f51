// Outlines for the drawing toolkit: circles, ellipses, rounded rectangles, arcs, spirals, stars.
#pragma once

#include <vector>

#include "platform/core/Vector.h"

namespace snail {

// A polyline; a closed one is a polygon (simple, either winding; concave is fine). Angles are in
// degrees, counter-clockwise from +x with y up. `tolerance` is the largest distance, in the same
// units, between a curve and its chords.
struct Path {
  std::vector<Vector2> points;
  bool closed = true;

  // The number of chords that keep an arc of `radius` and `sweepDegrees` within `tolerance`.
  static int SegmentsFor(float radius, float sweepDegrees, float tolerance);

  static Path Rect(Vector2 min, Vector2 max);
  static Path RoundedRect(Vector2 min, Vector2 max, float radius, float tolerance);
  static Path Circle(Vector2 center, float radius, float tolerance);
  static Path Ellipse(Vector2 center, Vector2 radii, float tolerance);
  static Path Polygon(std::vector<Vector2> points);
  // An open arc from `startDegrees` to `endDegrees` (either direction).
  static Path Arc(Vector2 center, float radius, float startDegrees, float endDegrees, float tolerance);
  // A closed pie slice: the centre and the arc.
  static Path Pie(Vector2 center, float radius, float startDegrees, float endDegrees, float tolerance);
  // A closed band between two radii over part of a turn (a whole turn needs Canvas::Ring).
  static Path RingSector(Vector2 center, float innerRadius, float outerRadius, float startDegrees, float endDegrees,
                         float tolerance);
  // An open Archimedean spiral from `startRadius` to `endRadius` over `turns` turns.
  static Path Spiral(Vector2 center, float startRadius, float endRadius, float turns, float startDegrees,
                     float tolerance);
  // A closed star with `tips` points alternating between the two radii; the first tip at `rotationDegrees`.
  static Path Star(Vector2 center, float outerRadius, float innerRadius, int tips, float rotationDegrees = 90);

  // Positive for counter-clockwise polygons.
  float SignedArea() const;
  void Bounds(Vector2& min, Vector2& max) const;
};

}  // namespace snail
