// The hook through which the drawing toolkit places text: a font that lays out glyph quads.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Vector.h"

namespace snail {

// One glyph's quad in text space: x to the right, y up, the baseline at y = 0, canvas units.
struct GlyphQuad {
  Vector2 min, max;
  Vector2 uvMin, uvMax;  // uvMin at `min` (bottom left), uvMax at `max`
};

struct FontMetrics {
  float ascent = 0.8f;   // above the baseline, per unit of size
  float descent = 0.2f;  // below the baseline (positive), per unit of size
};

// Implemented by the window backend (a distance-field font atlas); headless runs have none.
class GlyphSource {
 public:
  virtual ~GlyphSource() = default;
  // The texture id the quads sample (a distance field with the edge at 128).
  virtual int texture() const = 0;
  virtual FontMetrics metrics() const = 0;
  // Lays out one line of UTF-8 text at `size` canvas units per em from the origin; appends the quads
  // and returns the advance width in canvas units.
  virtual float Layout(std::string_view utf8, float size, std::vector<GlyphQuad>& quads) = 0;
  // The distance-field value (0–255) of the line `outlineWidth` canvas units outside the glyph edge
  // at `size`; the fill uses 128.
  virtual int OutlineEdge(float outlineWidth, float size) const = 0;
};

}  // namespace snail
