// The hazard and bonus drawings: sticker shapes with a dark outline, one highlight, one shadow.
#include "art/hazards/HazardDrawings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/render/draw/Canvas.h"

namespace snail::HazardDrawings {

namespace {

constexpr float kPi = 3.14159265f;

constexpr Color Hex(unsigned rgb, float a = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, a};
}

// The falcon: two-tone brown with a light belly, yellow beak and feet.
constexpr Color kFalconBrown = Hex(0x5A3A22);
constexpr Color kFalconFarWing = Hex(0x43291A);
constexpr Color kFalconBack = Hex(0x7A5334);
constexpr Color kFalconBelly = Hex(0xD9B27C);
constexpr Color kFalconYellow = Hex(0xF2C230);
// The barrier: red and white planks on wooden posts.
constexpr Color kBarrierRed = Hex(0xE0403A);
constexpr Color kBarrierWhite = Hex(0xFAF6EE);
constexpr Color kWood = Hex(0x8B5A2B);
constexpr Color kWoodLight = Hex(0xB07A42);
// The bonus icons.
constexpr Color kShieldBlue = Hex(0x3FA9F5);
constexpr Color kBoltYellow = Hex(0xFFD23F);
constexpr Color kWheelRed = Hex(0xEE4040);
constexpr Color kWheelGreen = Hex(0x5CC745);
constexpr Color kWheelYellow = Hex(0xFFDB33);
constexpr Color kSparkle = Hex(0xFFF3A0);

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

Vector2 Rotated(Vector2 p, float degrees) {
  const float r = degrees * kPi / 180.0f;
  return {p.x * std::cos(r) - p.y * std::sin(r), p.x * std::sin(r) + p.y * std::cos(r)};
}

// A polygon in local units, placed at `origin` and turned by `degrees`.
std::vector<Vector2> Placed(std::initializer_list<Vector2> local, Vector2 origin, float degrees) {
  std::vector<Vector2> out;
  out.reserve(local.size());
  for (Vector2 p : local) out.push_back(origin + Rotated(p, degrees));
  return out;
}

// Cuts a convex polygon to the rectangle lo … hi (Sutherland-Hodgman), for stripes inside a plank.
std::vector<Vector2> ClipToRect(std::vector<Vector2> poly, Vector2 lo, Vector2 hi) {
  auto clip = [&](auto inside, auto cross) {
    std::vector<Vector2> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
      const bool ia = inside(a), ib = inside(b);
      if (ia) out.push_back(a);
      if (ia != ib) out.push_back(cross(a, b));
    }
    poly = std::move(out);
  };
  auto atX = [](float x) {
    return [x](Vector2 a, Vector2 b) { return Vector2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
  };
  auto atY = [](float y) {
    return [y](Vector2 a, Vector2 b) { return Vector2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
  };
  clip([&](Vector2 p) { return p.x >= lo.x; }, atX(lo.x));
  if (!poly.empty()) clip([&](Vector2 p) { return p.x <= hi.x; }, atX(hi.x));
  if (!poly.empty()) clip([&](Vector2 p) { return p.y >= lo.y; }, atY(lo.y));
  if (!poly.empty()) clip([&](Vector2 p) { return p.y <= hi.y; }, atY(hi.y));
  return poly;
}

// One wing, from the shoulder outwards along +x of its own frame.
void Wing(Canvas& c, Vector2 shoulder, float degrees, float length, Color color, float alpha) {
  const float k = length / 260.0f;
  auto pts = Placed({{0, 18 * k},
                     {70 * k, 36 * k},
                     {190 * k, 40 * k},
                     {262 * k, 10 * k},
                     {232 * k, -12 * k},
                     {205 * k, -34 * k},
                     {170 * k, -22 * k},
                     {140 * k, -44 * k},
                     {100 * k, -28 * k},
                     {60 * k, -38 * k},
                     {0, -20 * k}},
                    shoulder, degrees);
  c.FillOutlined(Path::Polygon(std::move(pts)), WithAlpha(color, alpha), 6.0f, WithAlpha(kOutlineColor, alpha));
  // The lighter covert feathers near the shoulder.
  auto coverts = Placed({{10 * k, 10 * k}, {90 * k, 26 * k}, {120 * k, 4 * k}, {20 * k, -10 * k}}, shoulder, degrees);
  c.Fill(Path::Polygon(std::move(coverts)), WithAlpha(kFalconBack, alpha * 0.9f));
}

}  // namespace

void Falcon(Canvas& c, Vector2 at, float scale, float tilt, float flap, FalconPose pose, float facing, float alpha) {
  c.Save();
  c.Translate(at);
  c.Rotate(tilt);
  c.Scale({scale * (facing < 0 ? -1.0f : 1.0f), scale});
  const Color outline = WithAlpha(kOutlineColor, alpha);

  // Wing angles: up for a raised beat, swept back when diving, high and spread in the strike. A beat
  // turns the wing from up, through back (where it is seen end-on, short), to down: never forward
  // over the head.
  float nearAngle = 0, farAngle = 0, wingLength = 260;
  switch (pose) {
    case FalconPose::Flap:
      nearAngle = 100 + 160 * flap;
      farAngle = nearAngle - 14;
      wingLength = 260 * (0.4f + 0.6f * std::fabs(std::cos(kPi * flap)));
      break;
    case FalconPose::Dive:
      nearAngle = 168;
      farAngle = 160;
      wingLength = 200;
      break;
    case FalconPose::Strike:
      nearAngle = 118;
      farAngle = 104;
      break;
  }
  // The far wing, behind the body.
  Wing(c, {-10, 22}, farAngle, wingLength * 0.85f, kFalconFarWing, alpha);

  // Tail fan.
  c.FillOutlined(Path::Polygon({{-110, 14}, {-215, 44}, {-228, 0}, {-215, -40}, {-110, -12}}),
                 WithAlpha(kFalconBrown, alpha), 6.0f, outline);
  // Feet: tucked while flying, thrown forward in the strike.
  const bool strike = pose == FalconPose::Strike;
  for (float dx : {20.0f, 50.0f}) {
    const Vector2 foot = strike ? Vector2{dx + 70, -70} : Vector2{dx - 10, -48};
    c.FillOutlined(Path::Ellipse(foot, {16, 10}, c.Tolerance()), WithAlpha(kFalconYellow, alpha), 4.0f, outline);
    if (strike)
      for (float claw : {-10.0f, 0.0f, 10.0f})
        c.Line(foot + Vector2{claw + 8, -4}, foot + Vector2{claw + 18, -20}, {5}, outline);
  }
  // Body with its lighter belly and a soft highlight on the back.
  c.FillOutlined(Path::Ellipse({0, 0}, {125, 52}, c.Tolerance()), WithAlpha(kFalconBrown, alpha), 6.0f, outline);
  c.Ellipse({12, -16}, {92, 30}, WithAlpha(kFalconBelly, alpha));
  for (float x : {-20.0f, 20.0f, 60.0f}) c.Line({x, -14}, {x + 8, -26}, {5}, WithAlpha(kFalconBrown, alpha * 0.7f));
  c.Ellipse({-10, 26}, {70, 14}, WithAlpha(kFalconBack, alpha * 0.8f));

  // Head: dark cap, pale cheek, the falcon's dark stripe under the eye, hooked yellow beak.
  c.FillOutlined(Path::Circle({110, 22}, 44, c.Tolerance()), WithAlpha(kFalconBrown, alpha), 6.0f, outline);
  c.Ellipse({118, 6}, {26, 18}, WithAlpha(kFalconBelly, alpha));
  c.Line({122, 26}, {116, 2}, {9}, WithAlpha(kFalconFarWing, alpha));
  c.FillOutlined(Path::Polygon({{146, 32}, {186, 18}, {176, 4}, {146, 10}}), WithAlpha(kFalconYellow, alpha), 4.0f,
                 outline);
  c.Circle({126, 34}, 12, WithAlpha(Color::White(), alpha));
  c.Circle({130, 34}, 6.5f, outline);
  c.Circle({132, 37}, 2.2f, WithAlpha(Color::White(), alpha));

  // The near wing, over the body.
  Wing(c, {-4, 18}, nearAngle, wingLength, kFalconBrown, alpha);
  c.Restore();
}

void FalconHit(Canvas& c, Vector2 at, float scale, float t) {
  if (t <= 0 || t >= 1) return;
  const float fade = 1 - t;
  c.Save();
  c.Translate(at);
  c.Scale(scale);
  // The dust puff: soft round clouds that swell and fade.
  for (int i = 0; i < 7; ++i) {
    const float a = static_cast<float>(i) * 360.0f / 7.0f + 20;
    const Vector2 p = Rotated({40 + 90 * t, 0}, a);
    c.Circle(p, 46 * (1 - 0.5f * t) + 10, WithAlpha(Hex(0xF4EEE6), 0.85f * fade));
  }
  c.Circle({0, 0}, 60 * (1 - t) + 10, WithAlpha(Color::White(), 0.9f * fade));
  // Feathers flung out, tumbling and falling.
  for (int i = 0; i < 9; ++i) {
    const float a = static_cast<float>(i) * 40.0f + 10;
    Vector2 p = Rotated({70 + 260 * t, 0}, a);
    p.y -= 220 * t * t;
    const float spin = a + 300 * t * (i % 2 == 0 ? 1.0f : -1.0f);
    auto feather = Placed({{-28, 0}, {-10, 10}, {26, 6}, {30, 0}, {26, -6}, {-10, -10}}, p, spin);
    c.FillOutlined(Path::Polygon(std::move(feather)), WithAlpha(i % 3 == 0 ? kFalconBelly : kFalconBrown, fade), 3.0f,
                   WithAlpha(kOutlineColor, fade));
  }
  c.Restore();
}

void Barrier(Canvas& c, Vector2 size, float t) {
  if (t >= 1) return;
  const float fade = 1 - t;
  const Color outline = WithAlpha(kOutlineColor, fade);
  const float cx = size.x / 2;
  // The posts, tipping over as the barrier breaks.
  for (int side = -1; side <= 1; side += 2) {
    c.Save();
    c.Translate({cx + static_cast<float>(side) * 72, 0});
    c.Rotate(-static_cast<float>(side) * 55 * t);
    c.Translate({static_cast<float>(side) * 30 * t, 0});
    c.FillOutlined(Path::RoundedRect({-13, 0}, {13, size.y - 12}, 6, c.Tolerance()), WithAlpha(kWood, fade), 4.0f,
                   outline);
    c.Rect({-7, 8}, {-2, size.y - 24}, WithAlpha(kWoodLight, fade));
    c.Restore();
  }
  // Three striped planks, flung off in turn.
  // Plank bottoms: the middle plank crosses each lane's snail where its copy stands.
  constexpr float kPlankY[3] = {25, 105, 185};
  constexpr float kPlankHeight = 50;
  for (int k = 0; k < 3; ++k) {
    const float dir = k == 1 ? -1.0f : 1.0f;
    const float lift = 160 * t - 260 * t * t;
    c.Save();
    c.Translate({cx + dir * (40 + 30 * static_cast<float>(k)) * t * 3, kPlankY[k] + kPlankHeight / 2 + lift});
    c.Rotate(dir * (35 + 25 * static_cast<float>(k)) * t);
    const Vector2 lo{-cx + 6, -kPlankHeight / 2}, hi{cx - 6, kPlankHeight / 2};
    c.FillOutlined(Path::RoundedRect(lo, hi, 8, c.Tolerance()), WithAlpha(kBarrierWhite, fade), 4.0f, outline);
    for (float x = lo.x - kPlankHeight; x < hi.x; x += 56) {
      auto stripe = ClipToRect({{x, lo.y}, {x + 28, lo.y}, {x + 28 + kPlankHeight, hi.y}, {x + kPlankHeight, hi.y}},
                               lo + Vector2{3, 3}, hi - Vector2{3, 3});
      if (stripe.size() >= 3) c.Fill(Path::Polygon(std::move(stripe)), WithAlpha(kBarrierRed, fade));
    }
    c.Rect({lo.x + 8, hi.y - 12}, {hi.x - 8, hi.y - 7}, WithAlpha(Color::White(), 0.6f * fade));
    c.Restore();
  }
  // Dust at the foot in the first moments of the break.
  if (t > 0 && t < 0.6f)
    for (int i = 0; i < 4; ++i)
      c.Circle({cx + (static_cast<float>(i) - 1.5f) * 50 * (1 + t), 14}, 26 * (1 - t),
               WithAlpha(Hex(0xE9D9B8), 0.9f - 1.5f * t));
}

void BonusHalf(Canvas& c, Vector2 size, int side, float pop) {
  const Vector2 center = size / 2;
  const float r = (size.x / 2 - 10) * (1 + 0.15f * pop);
  const float from = side == 0 ? 90.0f : -90.0f;
  // White base, so the player's colour tints it true; a light-grey shadow along the bottom.
  c.FillOutlined(Path::Pie(center, r, from, from + 180, c.Tolerance()), Color::White(), r * 0.06f);
  const float shadowFrom = side == 0 ? 180.0f : 270.0f;
  c.Fill(Path::RingSector(center, r * 0.8f, r, shadowFrom, shadowFrom + 90, c.Tolerance()), Hex(0xDDDDDD));
}

void BonusRim(Canvas& c, Vector2 size, float t) {
  const Vector2 center = size / 2;
  const float r = size.x / 2 - 10;
  const float swell = 1 + 0.15f * std::sin(kPi * t);
  c.Ring(center, r * swell - 4, r * swell + 3, kOutlineColor);
  c.Line(center + Vector2{0, -r * swell}, center + Vector2{0, r * swell}, {5}, kOutlineColor);
  // The shine, top left.
  c.Arc(center, r * swell * 0.8f, 105, 160, {9}, WithAlpha(Color::White(), 0.7f));
  if (t <= 0) return;
  for (int i = 0; i < 8; ++i) {
    const Vector2 p = center + Rotated({r * (1.05f + 0.9f * t), 0}, static_cast<float>(i) * 45 + 20);
    c.Fill(Path::Star(p, 16 * (1 - 0.5f * t), 6, 4, 45 * t), WithAlpha(kSparkle, 1 - t));
  }
}

void BonusIcon(Canvas& c, Vector2 size, int kind, float t) {
  const float fade = 1 - t;
  if (fade <= 0) return;
  const Color outline = WithAlpha(kOutlineColor, fade);
  c.Save();
  c.Translate(size / 2 + Vector2{0, 40 * t});
  c.Scale(1 + 0.6f * t);
  // A white plate, so the icon reads on either player's colour.
  c.FillOutlined(Path::Circle({0, 0}, 40, c.Tolerance()), WithAlpha(Color::White(), fade), 3.0f, outline);
  switch (kind) {
    case 0: {  // invisibility: an eye in mid-wink, its lower half fading out
      const float lid = 0.45f + 0.55f * std::min(1.0f, 2 * t);
      c.FillOutlined(Path::Ellipse({0, 0}, {30, 18}, c.Tolerance()), WithAlpha(Color::White(), fade), 3.0f, outline);
      c.Circle({0, 0}, 11, WithAlpha(Hex(0x6B4FA8), fade * (1 - 0.6f * lid)));
      c.Circle({0, 0}, 5, WithAlpha(kOutlineColor, fade * (1 - 0.6f * lid)));
      // The lid comes down from the top: the eye's upper arc, closed by a curve at height h.
      const float h = 18 - 36 * lid;
      std::vector<Vector2> lidShape;
      for (int a = 0; a <= 180; a += 15) {
        const float r = static_cast<float>(a) * kPi / 180.0f;
        lidShape.push_back({30 * std::cos(r), 18 * std::sin(r)});
      }
      for (int x = -30; x <= 30; x += 6) {
        const float fx = static_cast<float>(x);
        lidShape.push_back({fx, h * std::sqrt(std::max(0.0f, 1 - (fx / 30) * (fx / 30)))});
      }
      c.FillOutlined(Path::Polygon(std::move(lidShape)), WithAlpha(Hex(0xE7DDF5), fade), 3.0f, outline);
      for (float x : {-18.0f, 0.0f, 18.0f})
        c.Line({x, -20}, {x * 1.2f, -30}, {3}, WithAlpha(kOutlineColor, 0.5f * fade));
      break;
    }
    case 1: {  // shield
      c.FillOutlined(Path::Polygon({{-24, 24}, {24, 24}, {24, 0}, {14, -18}, {0, -28}, {-14, -18}, {-24, 0}}),
                     WithAlpha(kShieldBlue, fade), 3.0f, outline);
      c.Polygon(std::array<Vector2, 4>{Vector2{-4, 24}, {4, 24}, {4, -24}, {-4, -24}}, WithAlpha(Color::White(), fade));
      c.Polygon(std::array<Vector2, 4>{Vector2{-24, 8}, {24, 8}, {24, 0}, {-24, 0}}, WithAlpha(Color::White(), fade));
      break;
    }
    case 2: {  // speeder: a lightning bolt
      c.FillOutlined(Path::Polygon({{6, 30}, {-16, -2}, {-2, -2}, {-8, -30}, {16, 4}, {2, 4}}),
                     WithAlpha(kBoltYellow, fade), 3.0f, outline);
      break;
    }
    default: {  // wheel: a small colour wheel with its dial
      const Color slices[5] = {kWheelRed, kWheelGreen, kWheelRed, kWheelYellow, Color::White()};
      const float weights[5] = {60, 60, 60, 30, 150};
      float angle = 90;
      for (int i = 0; i < 5; ++i) {
        c.Pie({0, 0}, 28, angle - weights[i], angle, WithAlpha(slices[i], fade));
        angle -= weights[i];
      }
      c.Ring({0, 0}, 27, 30, outline);
      c.FillOutlined(Path::Polygon({{-5, 0}, {0, 30}, {5, 0}}), WithAlpha(kOutlineColor, fade), 1.0f, outline);
      c.Circle({0, 0}, 5, outline);
      break;
    }
  }
  c.Restore();
}

}  // namespace snail::HazardDrawings
