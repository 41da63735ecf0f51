// The drawing toolkit that art code paints pictures with: shapes, lines, gradients, outlines, text.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector.h"
#include "platform/render/draw/Affine2.h"
#include "platform/render/draw/DrawList.h"
#include "platform/render/draw/GlyphSource.h"
#include "platform/render/draw/Paint.h"
#include "platform/render/draw/Path.h"
#include "platform/render/draw/Stroker.h"
#include "platform/render/draw/TextStyle.h"

namespace snail {

// The sticker outline every character and button wears.
inline constexpr Color kOutlineColor{0x2B / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 1};
// Its width: about 3 % of the shape's size.
inline constexpr float kOutlineFraction = 0.03f;

// The largest distance between a curve and its chords, in pixels at the canvas's detail.
inline constexpr float kCurveTolerancePixels = 0.35f;

// Tessellates on the CPU into a DrawList. Coordinates are canvas units, y up; angles are degrees,
// counter-clockwise from +x. Later calls draw on top of earlier ones. Every call is cheap to make
// once per picture: renderers cache the list and only transform it per frame.
class Canvas {
 public:
  explicit Canvas(DrawList& out) : out_(out) {}

  // --- state: transform and tint, saved and restored together ---
  void Save();
  void Restore();
  void Translate(Vector2 offset);
  void Rotate(float degrees);
  void Scale(float s) { Scale({s, s}); }
  void Scale(Vector2 s);
  void Transform(const Affine2& m);
  const Affine2& transform() const { return state_.transform; }
  // Multiplies every colour drawn from now on (a shadow: a dark, translucent tint).
  void SetTint(Color tint) { state_.tint = tint; }

  // --- quality ---
  // How many screen pixels one canvas unit will cover at most; curves get enough chords for that and
  // the soft border is sized for it. Default 1 (canvas units are pixels).
  void SetPixelsPerUnit(float pixelsPerUnit);
  // A one-pixel soft border on every shape (on by default).
  void SetAntialias(bool on) { antialias_ = on; }
  // The largest distance between a curve and its chords, in canvas units under the current transform.
  float Tolerance() const;
  // How far an opaque shape must reach under the next one drawn in its paint for the next one's
  // soft border to lie wholly on it: three screen pixels at the detail asked for, and no less
  // than three canvas units.
  float Overlap() const;

  // --- fills and strokes of paths ---
  void Fill(const Path& path, const Paint& paint);
  void Stroke(const Path& path, const StrokeStyle& style, const Paint& paint);
  // Fills with a sticker outline of `outlineWidth` (default: kOutlineFraction of the larger side of
  // the path's bounds) outside the shape.
  void FillOutlined(const Path& path, const Paint& paint, std::optional<float> outlineWidth = std::nullopt,
                    Color outline = kOutlineColor);

  // --- shapes ---
  void Rect(Vector2 min, Vector2 max, const Paint& paint) { Fill(Path::Rect(min, max), paint); }
  void RoundedRect(Vector2 min, Vector2 max, float radius, const Paint& paint);
  void Circle(Vector2 center, float radius, const Paint& paint);
  void Ellipse(Vector2 center, Vector2 radii, const Paint& paint);
  void Polygon(std::span<const Vector2> points, const Paint& paint);
  void Pie(Vector2 center, float radius, float startDegrees, float endDegrees, const Paint& paint);
  // A band between two radii; a whole turn when the angles span 360 degrees or more.
  void Ring(Vector2 center, float innerRadius, float outerRadius, const Paint& paint, float startDegrees = 0,
            float endDegrees = 360);
  void Arc(Vector2 center, float radius, float startDegrees, float endDegrees, const StrokeStyle& style,
           const Paint& paint);
  void Line(Vector2 from, Vector2 to, const StrokeStyle& style, const Paint& paint);
  void Polyline(std::span<const Vector2> points, const StrokeStyle& style, const Paint& paint);
  void Spiral(Vector2 center, float startRadius, float endRadius, float turns, float startDegrees,
              const StrokeStyle& style, const Paint& paint);

  // --- text ---
  // The font that lays out text; without one, text is recorded as a TextRun in the list.
  void SetGlyphSource(GlyphSource* glyphs) { glyphs_ = glyphs; }
  GlyphSource* glyphSource() const { return glyphs_; }
  // One line of UTF-8 text; `position` is the anchor the style's alignment and baseline refer to.
  void Text(std::string_view utf8, Vector2 position, const TextStyle& style);
  // The advance width of a line at `size`, or an estimate when no font is attached.
  float MeasureText(std::string_view utf8, float size);

  // --- images ---
  // A textured quad from `min` to `max` showing `uvMin`..`uvMax` of `texture`.
  void Image(int texture, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color tint = Color::White());

  DrawList& output() { return out_; }

 private:
  struct State {
    Affine2 transform;
    Color tint = Color::White();
  };
  // Transforms, colours and copies a tessellation made in the current local coordinates.
  void Emit(const Tessellation& tess, const Paint& paint);
  void FillPath(const Path& path, const Paint& paint, bool fringe);
  void StrokePath(const Path& path, const StrokeStyle& style, const Paint& paint, StrokeFringe fringe);
  void RefineForGradient(Tessellation& tess, const Paint& paint, Vector2 boundsMin, Vector2 boundsMax);
  float LocalPixel() const;

  DrawList& out_;
  State state_;
  std::vector<State> saved_;
  float pixelsPerUnit_ = 1;
  bool antialias_ = true;
  GlyphSource* glyphs_ = nullptr;
  std::vector<GlyphQuad> quads_;  // scratch
};

}  // namespace snail
