// The drawing toolkit that art code paints pictures with: shapes, lines, gradients, outlines, text.
#include "platform/render/draw/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/draw/Triangulator.h"

namespace snail {

namespace {
// A zero vector comes back as zero instead of dividing by 0, so a point without a direction never
// puts NaN into the vertices.
Vector2 Normalized(Vector2 v) {
  float m = v.magnitude();
  return m > 0 ? v / m : Vector2{};
}

// Each point is measured against the last one kept, not its neighbour in the input, so a run of
// tiny steps still yields a point once it has moved more than `eps`. For a closed contour the
// closing edge is implied, so a last point that repeats the first is dropped too.
std::vector<Vector2> Cleaned(const std::vector<Vector2>& points, bool closed, float eps) {
  std::vector<Vector2> out;
  out.reserve(points.size());
  for (Vector2 p : points)
    if (out.empty() || Vector2::Distance(p, out.back()) > eps) out.push_back(p);
  if (closed && out.size() > 1 && Vector2::Distance(out.front(), out.back()) <= eps) out.pop_back();
  return out;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx): "é" is C3 A9, and only C3
// counts.
std::size_t CodepointCount(std::string_view utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}  // namespace

// Copies the transform and the tint. Pixels per unit, antialiasing and the glyph source lie
// outside State, so Restore() leaves them as they are.
void Canvas::Save() { saved_.push_back(state_); }

void Canvas::Restore() {
  // With nothing saved the current state stays in force.
  if (saved_.empty()) return;
  state_ = saved_.back();
  saved_.pop_back();
}

// The new step is multiplied on the right, so it acts on points before the earlier ones: after
// Translate({10, 0}) and Scale(2), the point (1, 0) lands on (12, 0). Swapping two calls changes
// the picture.
void Canvas::Translate(Vector2 offset) { state_.transform = state_.transform * Affine2::Translation(offset); }
void Canvas::Rotate(float degrees) { state_.transform = state_.transform * Affine2::Rotation(degrees); }
void Canvas::Scale(Vector2 s) { state_.transform = state_.transform * Affine2::Scaling(s); }
void Canvas::Transform(const Affine2& m) { state_.transform = state_.transform * m; }

// Zero, negative and NaN values fall back to 1, which keeps the division in LocalPixel() valid.
void Canvas::SetPixelsPerUnit(float pixelsPerUnit) { pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 1; }

// The size of one screen pixel in current local units: at 2 pixels per unit under a scale of 4 it
// is 1/8. A transform that flattens everything has a mean scale of 0 and is treated as 1. The
// result follows the transform, so it must be asked for after the transform is set.
float Canvas::LocalPixel() const {
  float scale = state_.transform.MeanScale();
  return 1.0f / (pixelsPerUnit_ * (scale > 0 ? scale : 1));
}

// A third of a pixel at the detail asked for; a renderer that rounds its detail to powers of two
// (up to √2 coarser) still keeps curves within half a pixel on the screen.
float Canvas::Tolerance() const { return kCurveTolerancePixels * LocalPixel(); }

// The pixel term wins only where a pixel is larger than a local unit: at half a pixel per unit it
// gives 6.
float Canvas::Overlap() const { return std::max(3.0f, 3 * LocalPixel()); }

void Canvas::Fill(const Path& path, const Paint& paint) { FillPath(path, paint, antialias_); }

// Works in local coordinates throughout; Emit() applies the transform and the tint at the end.
void Canvas::FillPath(const Path& path, const Paint& paint, bool fringe) {
  // Points closer than a thousandth of a pixel merge; with fewer than three left there is no area,
  // and nothing is drawn.
  std::vector<Vector2> pts = Cleaned(path.points, true, LocalPixel() * 1e-3f);
  if (pts.size() < 3) return;
  Tessellation tess(LocalPixel());
  // The contour goes in first, so vertex i is pts[i]. The fan, the triangulator's indices and the
  // fringe contour below all rely on this.
  for (Vector2 p : pts) tess.Add(p);
  if (paint.kind() == Paint::Kind::Radial && IsConvex(pts)) {
    // A fan from the middle: its spokes run along the gradient, so few triangles need splitting.
    Vector2 middle;
    for (Vector2 p : pts) middle += p;
    // The average of the corners lies inside a convex polygon, so the fan's triangles do not
    // overlap; hence the IsConvex() test.
    std::uint32_t c = tess.Add(middle / static_cast<float>(pts.size()));
    for (std::uint32_t i = 0; i < pts.size(); ++i)
      tess.Triangle(c, i, (i + 1) % static_cast<std::uint32_t>(pts.size()));
  } else {
    std::vector<std::uint32_t> triangles;
    Triangulate(pts, triangles);
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
      tess.Triangle(triangles[i], triangles[i + 1], triangles[i + 2]);
  }
  // Refined before the fringe is added, so the cuts work on the shape's own triangles.
  if (paint.isGradient()) {
    Vector2 lo, hi;
    path.Bounds(lo, hi);
    RefineForGradient(tess, paint, lo, hi);
  }
  if (fringe) {
    std::vector<std::uint32_t> contour(pts.size());
    for (std::uint32_t i = 0; i < contour.size(); ++i) contour[i] = i;
    tess.AddPolygonFringe(contour);
  }
  Emit(tess, paint);
}

void Canvas::Stroke(const Path& path, const StrokeStyle& style, const Paint& paint) {
  StrokePath(path, style, paint, antialias_ ? StrokeFringe::Both : StrokeFringe::None);
}

// Unlike in FillPath(), the fringe is requested from StrokePolyline() itself, so it is added
// before the gradient is refined.
void Canvas::StrokePath(const Path& path, const StrokeStyle& style, const Paint& paint, StrokeFringe fringe) {
  Tessellation tess(LocalPixel());
  StrokePolyline(path.points, path.closed, style, Tolerance(), fringe, tess);
  if (paint.isGradient()) {
    Vector2 lo, hi;
    path.Bounds(lo, hi);
    float pad = style.width / 2;
    RefineForGradient(tess, paint, lo - Vector2{pad, pad}, hi + Vector2{pad, pad});
  }
  Emit(tess, paint);
}

void Canvas::FillOutlined(const Path& path, const Paint& paint, std::optional<float> outlineWidth, Color outline) {
  Vector2 lo, hi;
  path.Bounds(lo, hi);
  // A shape of 100 by 40 units gets a 3 unit outline by default. An explicit width of 0 or less
  // means a plain fill, with its usual soft border.
  float width = outlineWidth ? *outlineWidth : kOutlineFraction * std::max(hi.x - lo.x, hi.y - lo.y);
  if (width <= 0) {
    Fill(path, paint);
    return;
  }
  // A fill closes its contour implicitly, so the outline must run along the closing edge of an
  // open path as well.
  Path closed = path;
  closed.closed = true;
  // Centred on the border at twice the width; the fill then covers the inner half. Only the
  // outline's outer border shows, so only it gets the soft fringe (the inside of a
  // counter-clockwise path is on the left).
  StrokeFringe outer = !antialias_              ? StrokeFringe::None
                       : path.SignedArea() >= 0 ? StrokeFringe::RightOnly
                                                : StrokeFringe::LeftOnly;
  // For a 3 unit outline the stroke is 6 wide, 3 on each side of the border. It must come before
  // the fill, which hides the inner 3.
  StrokePath(closed, {2 * width, LineJoin::Round, LineCap::Round, 4}, outline, outer);
  FillPath(path, paint, false);
}

void Canvas::RoundedRect(Vector2 min, Vector2 max, float radius, const Paint& paint) {
  Fill(Path::RoundedRect(min, max, radius, Tolerance()), paint);
}

void Canvas::Circle(Vector2 center, float radius, const Paint& paint) {
  Fill(Path::Circle(center, radius, Tolerance()), paint);
}

void Canvas::Ellipse(Vector2 center, Vector2 radii, const Paint& paint) {
  Fill(Path::Ellipse(center, radii, Tolerance()), paint);
}

void Canvas::Polygon(std::span<const Vector2> points, const Paint& paint) {
  Fill(Path::Polygon({points.begin(), points.end()}), paint);
}

void Canvas::Pie(Vector2 center, float radius, float startDegrees, float endDegrees, const Paint& paint) {
  Fill(Path::Pie(center, radius, startDegrees, endDegrees, Tolerance()), paint);
}

void Canvas::Ring(Vector2 center, float innerRadius, float outerRadius, const Paint& paint, float startDegrees,
                  float endDegrees) {
  // Radii may come in either order; without a positive inner radius there is no hole, and the
  // shape is a pie.
  if (innerRadius > outerRadius) std::swap(innerRadius, outerRadius);
  if (innerRadius <= 0) {
    Pie(center, outerRadius, startDegrees, endDegrees, paint);
    return;
  }
  // The sweep counts by its size, so -90 degrees is a sector as well; from 360 on, the start angle
  // no longer matters.
  if (std::fabs(endDegrees - startDegrees) < 360) {
    Fill(Path::RingSector(center, innerRadius, outerRadius, startDegrees, endDegrees, Tolerance()), paint);
    return;
  }
  // A whole turn has a hole, which a single polygon cannot express: build the band directly.
  Path outer = Path::Circle(center, outerRadius, Tolerance());
  std::size_t n = outer.points.size();
  Tessellation tess(LocalPixel());
  std::vector<std::uint32_t> o(n), in(n);
  std::vector<Vector2> outward(n), inward(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Each inner point lies on the same ray as its outer point, so both circles have n points and
    // pair up index by index.
    Vector2 radial = Normalized(outer.points[i] - center);
    o[i] = tess.Add(outer.points[i]);
    in[i] = tess.Add(center + radial * innerRadius);
    outward[i] = radial;
    inward[i] = -radial;
  }
  for (std::size_t i = 0; i < n; ++i) {
    // The wrap to 0 joins the last pair to the first; each step adds a four-cornered piece as two
    // triangles.
    std::size_t j = (i + 1) % n;
    tess.Triangle(o[i], in[i], in[j]);
    tess.Triangle(o[i], in[j], o[j]);
  }
  if (paint.isGradient())
    RefineForGradient(tess, paint, center - Vector2{outerRadius, outerRadius},
                      center + Vector2{outerRadius, outerRadius});
  if (antialias_) {
    // The inner edge's fringe points towards the centre, because the empty side there is the hole.
    tess.AddFringeStrip(o, outward, true);
    tess.AddFringeStrip(in, inward, true);
  }
  Emit(tess, paint);
}

void Canvas::Arc(Vector2 center, float radius, float startDegrees, float endDegrees, const StrokeStyle& style,
                 const Paint& paint) {
  Stroke(Path::Arc(center, radius, startDegrees, endDegrees, Tolerance()), style, paint);
}

void Canvas::Line(Vector2 from, Vector2 to, const StrokeStyle& style, const Paint& paint) {
  Stroke(Path{{from, to}, false}, style, paint);
}

void Canvas::Polyline(std::span<const Vector2> points, const StrokeStyle& style, const Paint& paint) {
  Stroke(Path{{points.begin(), points.end()}, false}, style, paint);
}

void Canvas::Spiral(Vector2 center, float startRadius, float endRadius, float turns, float startDegrees,
                    const StrokeStyle& style, const Paint& paint) {
  Stroke(Path::Spiral(center, startRadius, endRadius, turns, startDegrees, Tolerance()), style, paint);
}

void Canvas::RefineForGradient(Tessellation& tess, const Paint& paint, Vector2 boundsMin, Vector2 boundsMax) {
  if (paint.kind() == Paint::Kind::Linear) {
    // The parameter is affine, so cutting at every stop makes per-vertex colours exact.
    auto field = [&paint](Vector2 p) { return paint.ParameterAt(p); };
    for (const ColorStop& stop : paint.stops()) tess.SliceAt(field, stop.offset);
  } else if (paint.kind() == Paint::Kind::Radial) {
    // Split an edge where linear interpolation would miss the true colour by a visible amount
    // (about a 200th of the gradient), or where it crosses a stop.
    (void)boundsMin;
    (void)boundsMax;
    auto split = [&paint](Vector2 a, Vector2 b) {
      float ta = paint.ParameterAt(a), tb = paint.ParameterAt(b);
      float mid = paint.ParameterAt((a + b) * 0.5f);
      // With 0.5 at both ends and 0.4 in the middle, the error of 0.1 exceeds 0.005 and the edge
      // is split.
      if (std::fabs(mid - (ta + tb) / 2) > 1.0f / 200) return true;
      // The product is negative only when the ends lie strictly on either side of the stop: 0.4
      // and 0.6 around 0.5 split, while 0.4 and 0.5 do not. The 1/64 minimum keeps edges near a
      // stop from being split over and over.
      for (const ColorStop& stop : paint.stops())
        if ((ta - stop.offset) * (tb - stop.offset) < 0 && std::fabs(ta - tb) > 1.0f / 64) return true;
      return false;
    };
    tess.Subdivide(split, 2 * LocalPixel());
  }
}

void Canvas::Emit(const Tessellation& tess, const Paint& paint) {
  const Affine2& m = state_.transform;
  // Tessellation indices count from 0, so they are shifted past the vertices already in the list.
  auto base = static_cast<std::uint32_t>(out_.vertices.size());
  bool solid = !paint.isGradient();
  Rgba8 solidColor = ToRgba8(paint.ColorAt({}) * state_.tint);
  for (const TessVertex& v : tess.vertices) {
    DrawVertex dv;
    dv.position = m.Apply(v.position);
    float len = v.extrude.magnitude();
    // The direction follows the transform but the length is kept, since it is in screen pixels:
    // (0, 1) under a scale of 3 stays (0, 1).
    if (len > 0) dv.extrude = Normalized(m.ApplyVector(v.extrude)) * len;
    // Gradients are evaluated at the untransformed position, so they move and turn with the shape.
    dv.color = solid ? solidColor : ToRgba8(paint.ColorAt(v.position) * state_.tint);
    // Only alpha drops to 0; the border fades out without changing its colour.
    if (v.fringe) dv.color.a = 0;
    out_.vertices.push_back(dv);
  }
  for (std::size_t i = 0; i + 2 < tess.indices.size(); i += 3)
    out_.AddTriangle(base + tess.indices[i], base + tess.indices[i + 1], base + tess.indices[i + 2]);
}

void Canvas::Text(std::string_view utf8, Vector2 position, const TextStyle& style) {
  // The tint is applied before the branch, so a recorded run already carries it, while its
  // transform is stored beside the untransformed position.
  TextStyle tinted = style;
  tinted.color = style.color * state_.tint;
  tinted.outlineColor = style.outlineColor * state_.tint;
  if (!glyphs_) {
    out_.textRuns.push_back({std::string(utf8), state_.transform, position, tinted});
    return;
  }
  // The scratch quads are shared with MeasureText(); clearing them keeps glyphs of an earlier call
  // out of this text.
  quads_.clear();
  float advance = glyphs_->Layout(utf8, style.size, quads_);
  FontMetrics fm = glyphs_->metrics();
  Vector2 origin = position;
  // With an advance of 80 and an anchor at x = 100, centred text starts at 60 and right-aligned
  // text at 20.
  if (style.align == TextAlign::Center) origin.x -= advance / 2;
  if (style.align == TextAlign::Right) origin.x -= advance;
  // Moves the origin from the anchor to the baseline. With ascent 0.9, descent 0.3 and size 20,
  // Middle lowers it by 6, Top lowers it by 18 and Bottom raises it by 6.
  switch (style.baseline) {
    case TextBaseline::Alphabetic:
      break;
    case TextBaseline::Middle:
      origin.y -= (fm.ascent - fm.descent) / 2 * style.size;
      break;
    case TextBaseline::Top:
      origin.y -= fm.ascent * style.size;
      break;
    case TextBaseline::Bottom:
      origin.y += fm.descent * style.size;
      break;
  }
  const Affine2& m = state_.transform;
  auto emitPass = [&](Color color, int edge) {
    Rgba8 c = ToRgba8(color);
    // Kept off 0, the value solid triangles use, and within a byte.
    auto e = static_cast<std::uint8_t>(std::clamp(edge, 1, 254));
    for (const GlyphQuad& q : quads_) {
      Vector2 lo = origin + q.min, hi = origin + q.max;
      auto add = [&](Vector2 p, Vector2 uv) {
        DrawVertex v;
        v.position = m.Apply(p);
        v.uv = uv;
        v.color = c;
        v.edge = e;
        return out_.AddVertex(v);
      };
      std::uint32_t a = add(lo, q.uvMin), b = add({hi.x, lo.y}, {q.uvMax.x, q.uvMin.y}), d = add(hi, q.uvMax),
                    f = add({lo.x, hi.y}, {q.uvMin.x, q.uvMax.y});
      out_.AddTriangle(a, b, d, glyphs_->texture());
      out_.AddTriangle(a, d, f, glyphs_->texture());
    }
  };
  // The outline pass draws the same quads with another edge value and goes first, so the letters
  // cover its inner part.
  if (style.outlineWidth > 0) emitPass(tinted.outlineColor, glyphs_->OutlineEdge(style.outlineWidth, style.size));
  emitPass(tinted.color, 128);
}

float Canvas::MeasureText(std::string_view utf8, float size) {
  // Without a font each code point counts as 0.55 of the size: four letters at size 20 measure 44.
  if (!glyphs_) return 0.55f * size * static_cast<float>(CodepointCount(utf8));
  quads_.clear();
  return glyphs_->Layout(utf8, size, quads_);
}

// The quad gets no fringe, and its vertices keep the default `edge` of 0, unlike glyph quads.
void Canvas::Image(int texture, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color tint) {
  const Affine2& m = state_.transform;
  Rgba8 c = ToRgba8(tint * state_.tint);
  auto add = [&](Vector2 p, Vector2 uv) {
    DrawVertex v;
    v.position = m.Apply(p);
    v.uv = uv;
    v.color = c;
    return out_.AddVertex(v);
  };
  std::uint32_t a = add(min, uvMin), b = add({max.x, min.y}, {uvMax.x, uvMin.y}), d = add(max, uvMax),
                f = add({min.x, max.y}, {uvMin.x, uvMax.y});
  out_.AddTriangle(a, b, d, texture);
  out_.AddTriangle(a, d, f, texture);
}

}  // namespace snail
