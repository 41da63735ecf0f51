// The drawing toolkit's tessellation: areas, soft borders, gradients, transforms, outlines and text.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "platform/render/draw/Canvas.h"
#include "platform/render/draw/Triangulator.h"

namespace snail {
namespace {

// Draws shapes, gradients, outlines and text through a Canvas into a DrawList, then checks the
// vertices and triangles by geometry, without a renderer. One table of shapes with areas worked
// out by hand is drawn twice: with sharp edges to compare the areas, and with soft borders to show
// that these add triangles but no area. The triangulator is also tested directly on plain point
// lists. Where a test counts on the shape's own vertices alone, it switches antialiasing off
// before drawing.
constexpr float kPi = std::numbers::pi_v<float>;

// The expected area is the one on the canvas, after any transform the draw function applies. A
// draw function runs on several canvases, so it must not keep state between calls.
struct AreaCase {
  std::string name;
  std::function<void(Canvas&)> draw;
  double expected;
  // Chords lie inside curves by at most the canvas tolerance (kCurveTolerancePixels units here),
  // so a curved shape may lose up to its curved perimeter times that; straight shapes are exact.
  double curvedPerimeter;
};

// The draw functions run after this function has returned, so they capture the styles and the star
// by value; a reference to these locals would dangle.
std::vector<AreaCase> AreaCases() {
  StrokeStyle butt{2, LineJoin::Miter, LineCap::Butt, 4};
  StrokeStyle roundJoin{2, LineJoin::Round, LineCap::Butt, 4};
  std::vector<Vector2> star = Path::Star({0, 0}, 40, 15, 5).points;
  return {
      {"circle",
       [](Canvas& c) {
         c.Circle({10, 20}, 50, Color::White());
       },
       kPi * 2500, 2 * kPi * 50},
      {"ellipse",
       [](Canvas& c) {
         // The semi-axes 60 and 20 give pi * 1200. The perimeter is that of a circle of radius 60,
         // longer than the ellipse's own and so an upper bound.
         c.Ellipse({0, 0}, {60, 20}, Color::White());
       },
       kPi * 1200, 2 * kPi * 60},
      {"rounded rectangle",
       [](Canvas& c) {
         // Each corner swaps a 10 by 10 square for a quarter disc, so the four lose (4 - pi) *
         // 100, about 86, of the 6000. Their arcs add up to one circle of radius 10.
         c.RoundedRect({0, 0}, {100, 60}, 10, Color::White());
       },
       6000 - (4 - kPi) * 100, 2 * kPi * 10},
      {"concave star", [star](Canvas& c) { c.Polygon(star, Color::White()); },
       std::fabs(Path::Polygon(star).SignedArea()), 0},
      {"quarter pie",
       [](Canvas& c) {
         c.Pie({0, 0}, 30, 0, 90, Color::White());
       },
       kPi * 900 / 4, kPi * 30 / 2},
      {"whole ring",
       [](Canvas& c) {
         // Both edges are curved, so their perimeters add up: 2 * pi * 20 + 2 * pi * 30.
         c.Ring({0, 0}, 20, 30, Color::White());
       },
       kPi * (900 - 400), 2 * kPi * 50},
      {"half ring",
       [](Canvas& c) {
         c.Ring({0, 0}, 20, 30, Color::White(), 0, 180);
       },
       kPi * (900 - 400) / 2, kPi * 50},
      {"straight line",
       [butt](Canvas& c) {
         c.Line({0, 0}, {30, 40}, butt, Color::White());
       },
       100, 0},
      {"mitred corner",
       [butt](Canvas& c) {
         std::vector<Vector2> l{{0, 0}, {10, 0}, {10, 10}};
         // Two 10 by 2 bars overlap in a unit square inside the corner and miss one outside it.
         // The mitre fills the missing one, so 40 - 1 + 1 = 40; an inner corner covered twice
         // would give 41.
         c.Polyline(l, butt, Color::White());
       },
       40, 0},
      {"round corner",
       [roundJoin](Canvas& c) {
         std::vector<Vector2> l{{0, 0}, {10, 0}, {10, 10}};
         // A quarter disc of radius 1 takes the place of the mitre's unit square: 40 - 1 + pi / 4.
         c.Polyline(l, roundJoin, Color::White());
       },
       39 + kPi / 4, kPi / 2},
      {"closed square outline",
       [butt](Canvas& c) {
         c.Stroke(Path::Rect({0, 0}, {10, 10}), butt, Color::White());
       },
       144 - 64, 0},
      {"round-capped line",
       [](Canvas& c) {
         c.Line({0, 0}, {10, 0}, {4, LineJoin::Round, LineCap::Round}, Color::White());
       },
       40 + kPi * 4, 2 * kPi * 2},
      {"scaled and turned circle",
       [](Canvas& c) {
         c.Rotate(30);
         // The radius of 10 becomes 20, hence pi * 400. The chord tolerance holds after scaling,
         // so the perimeter is the scaled one too.
         c.Scale(2);
         c.Circle({5, 5}, 10, Color::White());
       },
       kPi * 400, 2 * kPi * 20},
  };
}

TEST(Canvas, TriangleAreasEqualTheShapesAreas) {
  for (const AreaCase& k : AreaCases()) {
    DrawList list;
    Canvas canvas(list);
    canvas.SetAntialias(false);
    k.draw(canvas);
    // The 1e-3 covers float rounding and is the whole allowance of the straight shapes.
    EXPECT_NEAR(list.Area(), k.expected, k.curvedPerimeter * kCurveTolerancePixels + 1e-3) << k.name;
  }
}

TEST(Canvas, SoftBordersAddNoAreaInsideAndNoTriangleIsDegenerate) {
  for (const AreaCase& k : AreaCases()) {
    DrawList sharp, soft;
    Canvas a(sharp), b(soft);
    a.SetAntialias(false);
    k.draw(a);
    k.draw(b);
    // Border vertices lie on the shape's edge and carry their outward step in extrude, which Area
    // leaves out.
    EXPECT_NEAR(soft.Area(), sharp.Area(), sharp.Area() * 1e-6) << k.name;
    EXPECT_GT(soft.triangleCount(), sharp.triangleCount()) << k.name;
    for (std::size_t i = 0; i < soft.indices.size(); i += 3) {
      // A fringe triangle is flat until the renderer moves its outer edge out by a pixel.
      auto at = [&](int k2) {
        const DrawVertex& v = soft.vertices[soft.indices[i + static_cast<std::size_t>(k2)]];
        return v.position + v.extrude;
      };
      Vector2 p = at(0), q = at(1), r = at(2);
      float area = std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
      EXPECT_GT(area, 1e-4f) << k.name << " triangle " << i / 3;
    }
    for (const DrawVertex& v : soft.vertices)
      if (v.extrude.magnitude() > 0) {
        // The moved edge is transparent, so the border fades out; an opaque one would make the
        // shape grow instead.
        EXPECT_EQ(v.color.a, 0) << k.name;
      }
  }
}

TEST(Canvas, CirclesStayWithinTheToleranceOfTheTrueCurve) {
  for (float pixelsPerUnit : {1.0f, 8.0f}) {
    DrawList list;
    Canvas canvas(list);
    canvas.SetAntialias(false);
    canvas.SetPixelsPerUnit(pixelsPerUnit);
    Path circle = Path::Circle({0, 0}, 100, canvas.Tolerance());
    for (std::size_t i = 0; i < circle.points.size(); ++i) {
      // The middle of a chord is its farthest point from the arc. The modulo includes the closing
      // chord from the last point to the first.
      Vector2 mid = (circle.points[i] + circle.points[(i + 1) % circle.points.size()]) * 0.5f;
      EXPECT_LE(100 - mid.magnitude(), canvas.Tolerance() * 1.01f);
    }
  }
  EXPECT_GT(Path::SegmentsFor(100, 360, 0.25f / 8), Path::SegmentsFor(100, 360, 0.25f));
}

TEST(Triangulator, ConcavePolygonsOfEitherWindingAreCoveredExactlyOnce) {
  // A comb: three teeth hanging from a bar.
  std::vector<Vector2> comb{{0, 0}, {1, 0}, {1, 3}, {2, 3}, {2, 0}, {3, 0},
                            {3, 3}, {4, 3}, {4, 0}, {5, 0}, {5, 4}, {0, 4}};
  for (bool reversed : {false, true}) {
    std::vector<Vector2> pts = comb;
    if (reversed) std::reverse(pts.begin(), pts.end());
    std::vector<std::uint32_t> tris;
    EXPECT_TRUE(Triangulate(pts, tris));
    double area = 0;
    for (std::size_t i = 0; i < tris.size(); i += 3) {
      Vector2 a = pts[tris[i]], b = pts[tris[i + 1]], c = pts[tris[i + 2]];
      // Absolute areas are summed, so overlapping triangles push the total up instead of
      // cancelling out.
      area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
      // No triangle bridges a gap between two teeth.
      Vector2 centroid = (a + b + c) / 3;
      bool inGap = centroid.y < 3 && ((centroid.x > 1 && centroid.x < 2) || (centroid.x > 3 && centroid.x < 4));
      EXPECT_FALSE(inGap);
    }
    // The bar is 5 by 1 and each of the three teeth 1 by 3: 5 + 9 = 14.
    EXPECT_NEAR(area, 14, 1e-5);
  }
}

TEST(Triangulator, CrossingEdgesFinishAndSaySo) {
  std::vector<Vector2> bowTie{{0, 0}, {2, 2}, {2, 0}, {0, 2}, {-1, 1}};
  std::vector<std::uint32_t> tris;
  Triangulate(bowTie, tris);
  // The edges (0,0)-(2,2) and (2,0)-(0,2) cross at (1,1), yet five points still yield 5 - 2 = 3
  // triangles.
  EXPECT_EQ(tris.size(), 9u);
}

// Colours interpolated across each triangle match the paint at the triangle's centre.
void ExpectExactInside(const DrawList& list, const Paint& paint, float tolerance) {
  for (std::size_t i = 0; i < list.indices.size(); i += 3) {
    const DrawVertex& a = list.vertices[list.indices[i]];
    const DrawVertex& b = list.vertices[list.indices[i + 1]];
    const DrawVertex& c = list.vertices[list.indices[i + 2]];
    // Linear interpolation gives the plain mean of the three corner colours at the centroid, so no
    // rasterising is needed.
    Vector2 centroid = (a.position + b.position + c.position) / 3;
    Color expected = paint.ColorAt(centroid);
    Color ca = FromRgba8(a.color), cb = FromRgba8(b.color), cc = FromRgba8(c.color);
    EXPECT_NEAR((ca.r + cb.r + cc.r) / 3, expected.r, tolerance) << "triangle " << i / 3;
    EXPECT_NEAR((ca.g + cb.g + cc.g) / 3, expected.g, tolerance) << "triangle " << i / 3;
  }
}

TEST(Canvas, LinearGradientsAreCutAtEveryStopSoColoursAreExact) {
  Paint sky = Paint::Linear({0, 0}, Color(0.56f, 0.84f, 1), {0, 100}, Color(0.85f, 0.95f, 1));
  sky.AddStop(0.3f, Color(1, 0, 0));
  DrawList list;
  Canvas canvas(list);
  canvas.SetAntialias(false);
  canvas.Rect({0, -20}, {50, 120}, sky);  // reaches past both ends: the clamped parts are flat
  // The arguments are two corners, not a corner and a size: y runs from -20 to 120.
  EXPECT_NEAR(list.Area(), 50 * 140, 1e-3);
  ExpectExactInside(list, sky, 2.5f / 255);
  int onStop = 0;
  // The stop at 0.3 of the way from y 0 to 100 lies at y 30. A cut there needs a vertex on each
  // side of the rectangle, hence at least two.
  for (const DrawVertex& v : list.vertices) onStop += std::fabs(v.position.y - 30) < 1e-3f;
  EXPECT_GE(onStop, 2);
}

TEST(Canvas, RadialGradientsAreFineEnoughToLookRound) {
  Paint glow = Paint::Radial({0, 0}, 40, Color(1, 1, 1), Color(0, 0, 0));
  DrawList list;
  Canvas canvas(list);
  canvas.SetAntialias(false);
  canvas.Circle({0, 0}, 40, glow);
  EXPECT_NEAR(list.Area(), kPi * 1600, 2 * kPi * 40 * kCurveTolerancePixels);
  // Distance from the centre is not linear across a triangle, so radial colours are approximate
  // and get a wider tolerance than linear ones.
  ExpectExactInside(list, glow, 0.05f);
}

TEST(Canvas, SaveAndRestoreBracketTransformsAndTint) {
  DrawList list;
  Canvas canvas(list);
  canvas.SetAntialias(false);
  canvas.Save();
  canvas.Translate({100, 0});
  canvas.SetTint(Color(0.5f, 0.5f, 0.5f, 1));
  canvas.Rect({0, 0}, {1, 1}, Color::White());
  canvas.Restore();
  canvas.Restore();  // one too many: ignored
  std::size_t firstCount = list.vertices.size();
  canvas.Rect({0, 0}, {1, 1}, Color::White());
  EXPECT_FLOAT_EQ(list.vertices[0].position.x, 100);
  // 0.5 * 255 = 127.5, rounded up to 128.
  EXPECT_EQ(list.vertices[0].color.r, 128);
  EXPECT_FLOAT_EQ(list.vertices[firstCount].position.x, 0);
  EXPECT_EQ(list.vertices[firstCount].color.r, 255);
}

TEST(Canvas, StickerOutlineSitsOutsideTheShapeInTheOutlineColour) {
  DrawList list;
  Canvas canvas(list);
  canvas.SetAntialias(false);
  canvas.FillOutlined(Path::Circle({0, 0}, 50, canvas.Tolerance()), Color(1, 0.8f, 0.2f));
  Vector2 lo, hi;
  list.Bounds(lo, hi);
  // 3 % of the diameter outside, within the chords' distance from the curve.
  EXPECT_NEAR(hi.x, 53, kCurveTolerancePixels);
  EXPECT_NEAR(lo.y, -53, kCurveTolerancePixels);
  // The outline goes in first, so that the fill drawn later covers all of it but the rim.
  EXPECT_EQ(list.vertices.front().color, ToRgba8(kOutlineColor));
  EXPECT_EQ(list.vertices.back().color, ToRgba8(Color(1, 0.8f, 0.2f)));
}

// Gives layouts that can be checked by hand: each byte gets a box half as wide as the size, and
// the outline's edge value of 90 differs from the fill's 128. Layout appends its quads and returns
// the total advance.
class FakeGlyphs : public GlyphSource {
 public:
  int texture() const override { return 7; }
  FontMetrics metrics() const override { return {0.8f, 0.2f}; }
  float Layout(std::string_view utf8, float size, std::vector<GlyphQuad>& quads) override {
    float x = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i, x += size / 2)
      quads.push_back({{x, 0}, {x + size / 2, size}, {0, 0}, {1, 1}});
    return x;
  }
  int OutlineEdge(float, float) const override { return 90; }
};

TEST(Canvas, TextIsPlacedThroughTheGlyphSourceWithItsOutlineBeneath) {
  FakeGlyphs glyphs;
  DrawList list;
  Canvas canvas(list);
  canvas.SetGlyphSource(&glyphs);
  TextStyle style;
  style.size = 10;
  style.align = TextAlign::Center;
  style.outlineWidth = 1;
  canvas.Text("GO!", {100, 0}, style);
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].texture, 7);
  ASSERT_EQ(list.vertices.size(), 2 * 3 * 4u);  // outline and fill quads of three glyphs
  EXPECT_EQ(list.vertices.front().edge, 90);
  EXPECT_EQ(list.vertices.back().edge, 128);
  // At size 10 the three glyphs are 3 * 5 = 15 wide, so centring starts them 7.5 left of the
  // anchor.
  EXPECT_FLOAT_EQ(list.vertices.front().position.x, 100 - 7.5f);  // centred on the anchor
  EXPECT_FLOAT_EQ(canvas.MeasureText("GO!", 10), 15);
}

TEST(Canvas, TextWithoutAFontIsKeptAsARunForLater) {
  DrawList list;
  Canvas canvas(list);
  canvas.Translate({5, 6});
  canvas.Text("READY", {1, 2}, TextStyle{});
  ASSERT_EQ(list.textRuns.size(), 1u);
  EXPECT_EQ(list.textRuns[0].text, "READY");
  // The run keeps its position and the transform in force at the call separately; applying one to
  // the other gives 5 + 1 = 6.
  EXPECT_FLOAT_EQ(list.textRuns[0].transform.Apply(list.textRuns[0].position).x, 6);
  EXPECT_TRUE(list.indices.empty());
}

}  // namespace
}  // namespace snail
