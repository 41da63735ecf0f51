// The race pictures' drawings: flat sticker shapes with a dark outline, one highlight and one
// shadow each, in the colours of the art guide. Pictures that players' colours tint (helmet, tap
// button, wheel plate, dot) are drawn on a white or light grey base.
#include "art/race/RaceDrawings.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/draw/Canvas.h"

namespace snail::RaceDrawings {

namespace {

constexpr float kPi = 3.14159265f;

constexpr Color Hex(unsigned rgb, float a = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, a};
}
constexpr Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

const Color kInk = kOutlineColor;
const Color kShadow = Hex(0x2B2233, 0.22f);
const Color kHighlight = Hex(0xFFFFFF, 0.45f);
const Color kBodyTop = Hex(0xF3EDC9);
const Color kBodyBottom = Hex(0xCDE6AE);
const Color kBelly = Hex(0xFBF7E4);
const Color kShellDark = Hex(0x9C5420);
const Color kShellLine = Hex(0xF2B36B);

Vector2 Polar(Vector2 c, float r, float degrees) {
  const float a = degrees * kPi / 180.0f;
  return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// --- the snail's parts, in the body picture's units (150 × 120, sole at y = 0) ---
const Vector2 kShellCenter{58, 60};
constexpr float kShellRadius = 36;
const Vector2 kNeckBase{118, 24};

// Squash and stretch about the middle of the sole, the sideways shake and the bob.
void ApplyPose(Canvas& c, Vector2 size, const RaceArt::SnailPose& p) {
  c.Translate({size.x * 0.5f + p.shake, p.bob});
  c.Scale({p.stretchX, p.stretchY});
  c.Translate({-size.x * 0.5f, 0});
}

// The head's centre, tilted about the neck's base (hiding is TowardsShell's part).
Vector2 HeadCenter(const RaceArt::SnailPose& p) {
  const Vector2 up{122, 62};
  const float tilt = p.headTilt * kPi / 180.0f;
  const Vector2 d = up - kNeckBase;
  const Vector2 turned{kNeckBase.x + d.x * std::cos(tilt) - d.y * std::sin(tilt),
                       kNeckBase.y + d.x * std::sin(tilt) + d.y * std::cos(tilt)};
  return turned;
}

// Everything of the body but the shell shrinks towards the shell while hiding.
void TowardsShell(Canvas& c, float hidden) {
  const float s = 1 - 0.85f * hidden;
  c.Translate(kShellCenter);
  c.Scale(s);
  c.Translate(-kShellCenter);
}

void Cloud(Canvas& c, float phase) {
  const float grow = 0.6f + 0.8f * phase;
  const float fade = 1 - phase;
  const Color puff = Hex(0x9DB08A, 0.85f * fade);
  const Color light = Hex(0xC9D8B6, 0.8f * fade);
  const Vector2 at{20 - 14 * phase, 28 + 10 * phase};
  c.Circle(at + Vector2{-8, 0} * grow, 14 * grow, puff);
  c.Circle(at + Vector2{8, 6} * grow, 12 * grow, puff);
  c.Circle(at + Vector2{0, 14} * grow, 11 * grow, light);
}

void Spray(Canvas& c, Vector2 head, float phase) {
  const float fade = 1 - phase;
  for (int i = 0; i < 6; ++i) {
    const float angle = -25.0f + 12.0f * static_cast<float>(i);
    const Vector2 at = Polar(head, 22 + 30 * phase + 3.0f * static_cast<float>(i % 3), angle);
    c.Circle(at, 3.2f - 0.3f * static_cast<float>(i % 2), Hex(0x8FD3F4, 0.9f * fade));
  }
}

void Sparks(Canvas& c, float glow) {
  c.Ring(kShellCenter, kShellRadius + 2, kShellRadius + 9, Hex(0xFFE066, 0.55f * glow));
  for (int i = 0; i < 5; ++i) {
    const Vector2 at = Polar(kShellCenter, kShellRadius + 14, 30.0f + 60.0f * static_cast<float>(i) + 40 * glow);
    c.Fill(Path::Star(at, 6 * glow + 2, 2.5f, 4), Hex(0xFFF3A0, glow));
  }
}

void DashLines(Canvas& c, float dash) {
  const StrokeStyle line{4, LineJoin::Round, LineCap::Round};
  for (int i = 0; i < 4; ++i) {
    const float y = 18.0f + 18.0f * static_cast<float>(i);
    const float len = (22.0f + 8.0f * static_cast<float>(i % 2)) * dash;
    c.Line({14 - len, y}, {14, y}, line, Hex(0xFFFFFF, 0.9f * dash));
  }
}

void FlowerStem(Canvas& c, Vector2 size) {
  const StrokeStyle stem{5, LineJoin::Round, LineCap::Round};
  c.Line({size.x * 0.5f, 0}, {size.x * 0.5f, size.y * 0.62f}, stem, Hex(0x3E8E2E));
  c.Ellipse({size.x * 0.5f - 12, size.y * 0.25f}, {12, 5}, Hex(0x5FAE3A));
  c.Ellipse({size.x * 0.5f + 12, size.y * 0.36f}, {12, 5}, Hex(0x5FAE3A));
}

}  // namespace

void SnailBody(Canvas& c, Vector2 size, const RaceArt::SnailPose& pose) {
  c.Save();
  ApplyPose(c, size, pose);
  if (pose.dash > 0) DashLines(c, pose.dash);
  if (pose.cloud >= 0) Cloud(c, pose.cloud);
  // The soft shadow under the snail.
  c.Ellipse({size.x * 0.5f, 2}, {size.x * 0.42f, 5}, kShadow);

  // Foot, neck and head: one soft body, drawn before the shell so the shell sits on it.
  c.Save();
  TowardsShell(c, pose.hidden);
  const Vector2 head = HeadCenter(pose);
  Path body = Path::RoundedRect({10, 0}, {136, 24}, 12, c.Tolerance());
  const Paint skin = Paint::Linear({0, 70}, kBodyTop, {0, 0}, kBodyBottom);
  c.FillOutlined(body, skin, 2.5f);
  Path neck = Path::Polygon({{104, 10}, {132, 10}, head + Vector2{13, -4}, head + Vector2{-13, -4}});
  c.FillOutlined(neck, skin, 2.5f);
  c.FillOutlined(Path::Circle(head, 19, c.Tolerance()), skin, 2.5f);
  c.Ellipse({74, 7}, {50, 4}, kBelly);  // the lighter belly along the sole
  c.Circle(head + Vector2{-6, 7}, 5, kHighlight);
  // A smile, wider while sneezing or panicking.
  const float mouth = 4 + 3 * pose.eyesWide;
  c.Arc(head + Vector2{6, -4}, mouth, 200, 330, StrokeStyle{2, LineJoin::Round, LineCap::Round}, kInk);
  if (pose.spray >= 0) Spray(c, head, pose.spray);
  c.Restore();

  // The shell: warm brown-orange with a lighter spiral line, and a wobble while hiding.
  c.Save();
  c.Translate(kShellCenter);
  c.Rotate(pose.shellWobble);
  c.Translate(-kShellCenter);
  if (pose.glow > 0) Sparks(c, pose.glow);
  const Paint shell = Paint::Radial(kShellCenter + Vector2{-10, 12}, kShellRadius * 1.3f, Hex(0xE08A3C), kShellDark);
  c.FillOutlined(Path::Circle(kShellCenter, kShellRadius, c.Tolerance()), shell, 3.0f);
  c.Spiral(kShellCenter + Vector2{2, -1}, 3, kShellRadius - 7, 2.4f, 200,
           StrokeStyle{4, LineJoin::Round, LineCap::Round}, kShellLine);
  c.Arc(kShellCenter, kShellRadius - 5, 110, 160, StrokeStyle{4, LineJoin::Round, LineCap::Round}, kHighlight);
  c.Restore();
  c.Restore();
}

void SnailAntenna(Canvas& c, Vector2 size, const RaceArt::SnailPose& pose) {
  c.Save();
  ApplyPose(c, size, pose);
  TowardsShell(c, pose.hidden);
  const Vector2 head = HeadCenter(pose);
  const float lean = pose.headTilt * 0.6f;
  const StrokeStyle stalk{4.5f, LineJoin::Round, LineCap::Round};
  const std::array<Vector2, 2> roots = {head + Vector2{-6, 14}, head + Vector2{6, 15}};
  const std::array<float, 2> angles = {105 + lean, 72 + lean};
  for (int i = 0; i < 2; ++i) {
    const Vector2 root = roots[static_cast<std::size_t>(i)];
    const Vector2 eye = Polar(root, 30, angles[static_cast<std::size_t>(i)]);
    c.Line(root, eye, StrokeStyle{stalk.width + 2.5f, stalk.join, stalk.cap}, kInk);
    c.Line(root, eye, stalk, kBodyTop);
    const float white = 8 + 3 * pose.eyesWide;
    c.FillOutlined(Path::Circle(eye, white, c.Tolerance()), Color::White(), 2.0f);
    if (pose.blink > 0) {
      c.Line(eye + Vector2{-white + 2, 0}, eye + Vector2{white - 2, 0},
             StrokeStyle{2.5f, LineJoin::Round, LineCap::Round}, kInk);
    } else {
      const float pupil = 4.2f - 1.5f * pose.eyesWide;
      c.Circle(eye + Vector2{2, 0}, pupil, kInk);
      c.Circle(eye + Vector2{3.2f, 1.4f}, 1.3f, Color::White());
    }
  }
  c.Restore();
}

void SnailHelmet(Canvas& c, Vector2 size, const RaceArt::SnailPose& pose) {
  c.Save();
  ApplyPose(c, size, pose);
  TowardsShell(c, pose.hidden);
  const Vector2 head = HeadCenter(pose);
  c.Translate(head);
  c.Rotate(pose.headTilt);
  // A round racing helmet, white so the player's colour tints it, with a dark visor at the front.
  Path dome = Path::Pie({0, 2}, 22, -10, 190, c.Tolerance());
  c.FillOutlined(dome, Paint::Linear({0, 24}, Color::White(), {0, 0}, Hex(0xE3E3E3)), 2.5f);
  c.Fill(Path::RingSector({0, 2}, 14, 19, 40, 150, c.Tolerance()), Hex(0xFFFFFF, 0.7f));
  c.FillOutlined(Path::RingSector({0, 2}, 16, 23, -12, 32, c.Tolerance()), Hex(0x3A3550, 0.85f), 1.5f);
  c.Restore();
}

void Shield(Canvas& c, Vector2 size, float phase) {
  const Vector2 center = size * 0.5f;
  const float r = std::min(size.x, size.y) * (0.46f + 0.015f * std::sin(phase * 2 * kPi));
  c.Circle(center, r, Hex(0x9EE6FF, 0.22f));
  c.Ring(center, r - 4, r, Hex(0xFFFFFF, 0.6f));
  c.Arc(center, r * 0.78f, 105, 155, StrokeStyle{6, LineJoin::Round, LineCap::Round}, Hex(0xFFFFFF, 0.7f));
}

void Speeder(Canvas& c, Vector2 size, float phase) {
  const float flicker = 0.85f + 0.15f * std::sin(phase * 2 * kPi * 2);
  const Vector2 base{size.x * 0.95f, size.y * 0.5f};
  const std::array<Color, 3> colors = {Hex(0xFF6A2A), Hex(0xFFA531), Hex(0xFFE066)};
  for (int i = 0; i < 3; ++i) {
    const float s = (1.0f - 0.28f * static_cast<float>(i)) * flicker;
    const Vector2 tip{base.x - size.x * 0.9f * s, base.y};
    c.Polygon(std::array<Vector2, 4>{base + Vector2{0, size.y * 0.32f * s},
                                     tip + Vector2{size.x * 0.2f * s, size.y * 0.1f * s}, tip,
                                     base + Vector2{0, -size.y * 0.32f * s}},
              colors[static_cast<std::size_t>(i)]);
  }
}

void TapButton(Canvas& c, Vector2 size, bool pressed) {
  const Vector2 center = size * 0.5f;
  const float r = size.x * 0.44f;
  const float sink = pressed ? 8 : 0;
  if (!pressed) c.Circle(center + Vector2{0, -10}, r, kShadow);
  // Light grey, so the player's colour tints it a shade darker than the white chevron.
  const Color top = pressed ? Hex(0xB4B4B4) : Hex(0xE6E6E6);
  const Color bottom = pressed ? Hex(0x8C8C8C) : Hex(0xC2C2C2);
  const Vector2 at = center + Vector2{0, -sink};
  c.FillOutlined(Path::Circle(at, r, c.Tolerance()), Paint::Linear(at + Vector2{0, r}, top, at - Vector2{0, r}, bottom),
                 size.x * 0.03f);
  c.Arc(at, r * 0.8f, 100, 160, StrokeStyle{size.x * 0.04f, LineJoin::Round, LineCap::Round}, kHighlight);
  // The chevron points along the race.
  const StrokeStyle chevron{size.x * 0.09f, LineJoin::Round, LineCap::Round};
  const std::array<Vector2, 3> arrow = {at + Vector2{-r * 0.25f, r * 0.42f}, at + Vector2{r * 0.25f, 0},
                                        at + Vector2{-r * 0.25f, -r * 0.42f}};
  c.Polyline(arrow, StrokeStyle{chevron.width + size.x * 0.03f, chevron.join, chevron.cap}, kInk);
  c.Polyline(arrow, chevron, Color::White());
}

// An upright chevron `height` tall at `at`: white on a dark outline, so it reads on any colour and
// in greyscale; ">" forward (along the race), "<" back.
void Chevron(Canvas& c, Vector2 at, float height, bool forward) {
  const float w = height * 0.3f * (forward ? 1.0f : -1.0f);
  const std::array<Vector2, 3> arrow = {at + Vector2{-w, height * 0.5f}, at + Vector2{w, 0},
                                        at + Vector2{-w, -height * 0.5f}};
  const float stroke = height * 0.22f;
  c.Polyline(arrow, StrokeStyle{stroke + 3.0f, LineJoin::Round, LineCap::Round}, kInk);
  c.Polyline(arrow, StrokeStyle{stroke, LineJoin::Round, LineCap::Round}, Color::White());
}

void BarZone(Canvas& c, Vector2 size, Color color, RaceArt::ZoneCue cue, float from, float to) {
  const Vector2 center = size * 0.5f;
  const float outer = size.x * 0.5f - 2;
  c.Ring(center, outer - RaceArt::kBarThickness, outer, kInk);
  c.Ring(center, outer - RaceArt::kBarThickness + 2.5f, outer - 2.5f, color);
  c.Ring(center, outer - 9, outer - 5, WithAlpha(Color::White(), 0.35f));
  if (cue == RaceArt::ZoneCue::None || to <= from) return;
  // Evenly over the zone's own stretch, about one every 14 degrees, none cut by its ends.
  const float middle = outer - RaceArt::kBarThickness * 0.5f;
  const int count = std::max(1, static_cast<int>((to - from) / 14));
  const float step = (to - from) / static_cast<float>(count);
  for (int i = 0; i < count; ++i)
    Chevron(c, Polar(center, middle, from + step * (static_cast<float>(i) + 0.5f)), RaceArt::kBarThickness * 0.6f,
            cue == RaceArt::ZoneCue::Forward);
}

void ZoneCueMark(Canvas& c, Vector2 size, RaceArt::ZoneCue cue) {
  Chevron(c, size * 0.5f, size.y * 0.7f, cue != RaceArt::ZoneCue::Back);
}

void BarKnob(Canvas& c, Vector2 size) {
  const Vector2 center = size * 0.5f;
  const float r = RaceArt::kBarRadius;
  const float a = RaceArt::kBarStartAngle;
  // A triangle outside the ring pointing in at the swing's start; the knob's object turns it.
  const std::array<Vector2, 3> tip = {Polar(center, r - RaceArt::kBarThickness * 0.4f, a), Polar(center, r + 18, a - 6),
                                      Polar(center, r + 18, a + 6)};
  c.FillOutlined(Path::Polygon({tip.begin(), tip.end()}), Color::White(), 3.0f);
}

void WheelPlate(Canvas& c, Vector2 size) {
  const Vector2 center = size * 0.5f;
  const float r = size.x * 0.48f;
  c.Circle(center + Vector2{0, -8}, r, kShadow);
  c.FillOutlined(Path::Circle(center, r, c.Tolerance()),
                 Paint::Radial(center + Vector2{-r * 0.3f, r * 0.3f}, r * 1.4f, Color::White(), Hex(0xD0D0D0)),
                 size.x * 0.03f);
  c.Ring(center, r * 0.86f, r * 0.9f, kInk);
}

void WheelDial(Canvas& c, Vector2 size) {
  // From the centre of the wheel straight up to near the rim.
  const Vector2 center = size * 0.5f;
  const float reach = size.y * 0.44f;
  const std::array<Vector2, 7> arrow = {
      center + Vector2{-6, 0},    center + Vector2{-6, reach - 22}, center + Vector2{-18, reach - 22},
      center + Vector2{0, reach}, center + Vector2{18, reach - 22}, center + Vector2{6, reach - 22},
      center + Vector2{6, 0}};
  c.FillOutlined(Path::Polygon({arrow.begin(), arrow.end()}), Color::White(), 3.0f);
  c.FillOutlined(Path::Circle(center, 14, c.Tolerance()), Hex(0xF5F5F5), 3.0f);
}

void Field(Canvas& c, Vector2 size) {
  // The sandy race path with darker edges; stretched along the race, so drawn as horizontal bands.
  Paint sand = Paint::Linear({0, 0}, Hex(0xC9A46A), {0, size.y}, Hex(0xC9A46A));
  sand.AddStop(0.08f, Hex(0xE0BC7C)).AddStop(0.5f, Hex(0xE9C98B)).AddStop(0.92f, Hex(0xE0BC7C));
  c.Rect({0, 0}, size, sand);
  c.Rect({0, size.y * 0.495f}, {size.x, size.y * 0.505f}, Hex(0xF3DBA6));  // the line between the lanes
}

void Flower(Canvas& c, Vector2 size, int kind) {
  FlowerStem(c, size);
  const Vector2 head{size.x * 0.5f, size.y * 0.7f};
  switch (kind) {
    case 0:  // daisy: white petals, yellow heart
      for (int i = 0; i < 8; ++i)
        c.FillOutlined(Path::Ellipse(Polar(head, 15, 45.0f * static_cast<float>(i)), {10, 10}, c.Tolerance()),
                       Color::White(), 1.5f);
      c.FillOutlined(Path::Circle(head, 10, c.Tolerance()), Hex(0xFFD23F), 1.5f);
      break;
    case 1:  // tulip: a red cup
      c.FillOutlined(
          Path::Polygon({head + Vector2{-18, 14}, head + Vector2{-9, 2}, head + Vector2{0, 16}, head + Vector2{9, 2},
                         head + Vector2{18, 14}, head + Vector2{12, -12}, head + Vector2{-12, -12}}),
          Hex(0xF2545B), 2.0f);
      break;
    case 2:  // sunflower: yellow petals, brown heart
      c.FillOutlined(Path::Star(head, 28, 16, 12, 0), Hex(0xFFC43D), 2.0f);
      c.FillOutlined(Path::Circle(head, 12, c.Tolerance()), Hex(0x7A4A24), 1.5f);
      break;
    case 3:  // bluebells
      for (int i = -1; i <= 1; ++i)
        c.FillOutlined(Path::Pie(head + Vector2{14.0f * static_cast<float>(i), -6.0f * static_cast<float>(i * i)}, 11,
                                 180, 360, c.Tolerance()),
                       Hex(0x6C7BFF), 1.5f);
      break;
    default:  // a pink star flower
      c.FillOutlined(Path::Star(head, 24, 10, 5), Hex(0xFF79CA), 2.0f);
      c.Circle(head, 6, Hex(0xFFF3A0));
      break;
  }
}

void FinishLine(Canvas& c, Vector2 size) {
  // A chequered band across the sand, two columns of squares, and a flag on a pole at each end
  // standing in the grass: the upper one just above the sand, the lower one below it.
  const float band = RaceArt::kFinishBandWidth, half = RaceArt::kFinishBandHeight * 0.5f;
  const float x0 = size.x * 0.5f - band * 0.5f, mid = size.y * 0.5f;
  const float square = band * 0.5f;
  const int rows = static_cast<int>(std::ceil(2 * half / square));
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < 2; ++col) {
      const Vector2 min{x0 + square * static_cast<float>(col), mid - half + square * static_cast<float>(row)};
      const Vector2 max{min.x + square, std::min(min.y + square, mid + half)};
      c.Rect(min, max, (row + col) % 2 == 0 ? kInk : Color::White());
    }
  c.Rect({x0 - 2, mid - half}, {x0 + 2, mid + half}, WithAlpha(kInk, 0.5f));
  c.Rect({x0 + band - 2, mid - half}, {x0 + band + 2, mid + half}, WithAlpha(kInk, 0.5f));
  const float pole = RaceArt::kFinishPoleHeight;
  for (float base : {mid + half + 10, 10.0f}) {
    const float px = size.x * 0.5f;
    c.Ellipse({px, base}, {18, 6}, kShadow);
    c.FillOutlined(Path::Rect({px - 5, base}, {px + 5, base + pole}), Hex(0xF5F5F5), 2.5f);
    c.FillOutlined(Path::Circle({px, base + pole + 4}, 8, c.Tolerance()), Hex(0xFFD23F), 2.5f);
    // The flag: a small chequered cloth waving out along the race.
    const float top = base + pole - 6, h = 56, w = 84;
    std::vector<Vector2> cloth;
    const int n = 12;
    for (int i = 0; i <= n; ++i) {
      const float t = static_cast<float>(i) / n;
      cloth.push_back({px + 5 + w * t, top + 6 * std::sin(t * kPi * 2)});
    }
    for (int i = n; i >= 0; --i) {
      const float t = static_cast<float>(i) / n;
      cloth.push_back({px + 5 + w * t, top - h + 6 * std::sin(t * kPi * 2)});
    }
    c.FillOutlined(Path::Polygon(cloth), Color::White(), 3.0f);
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 6; ++col) {
        if ((row + col) % 2) continue;
        const float t0 = static_cast<float>(col) / 6, t1 = static_cast<float>(col + 1) / 6;
        const float wave = 6 * std::sin((t0 + t1) * kPi);
        const Vector2 min{px + 5 + w * t0, top - h + h * static_cast<float>(row) / 4 + wave};
        c.Rect(min, {px + 5 + w * t1, min.y + h / 4}, kInk);
      }
  }
}

void Dot(Canvas& c, Vector2 size) {
  const Vector2 center = size * 0.5f;
  const float r = size.x * 0.42f;
  c.FillOutlined(Path::Circle(center, r, c.Tolerance()), Color::White(), size.x * 0.06f);
  c.Circle(center + Vector2{-r * 0.35f, r * 0.35f}, r * 0.3f, kHighlight);
}

void ProgressTrack(Canvas& c, Vector2 size) {
  // A white sticker with a dark outline, readable over the sky and the hills alike, and a sunken
  // groove for each lane's marker to run along.
  const float r = size.y * 0.5f - 2;
  c.FillOutlined(Path::RoundedRect({2, 2}, {size.x - 2, size.y - 2}, r, c.Tolerance()), Hex(0xFFFFFF, 0.92f), 3.0f);
  const StrokeStyle groove{7, LineJoin::Round, LineCap::Round};
  for (float dy : {RaceArt::kProgressGrooveOffset, -RaceArt::kProgressGrooveOffset}) {
    const float y = size.y * 0.5f + dy;
    c.Line({r, y}, {size.x - r, y}, groove, Hex(0xCFC6AE));
  }
}

void ProgressFlag(Canvas& c, Vector2 size) {
  // The finish: two columns of chequers on a dark frame.
  c.FillOutlined(Path::Rect({2, 2}, {size.x - 2, size.y - 2}), Color::White(), 3.0f);
  const float square = (size.x - 4) * 0.5f;
  const int rows = static_cast<int>(std::ceil((size.y - 4) / square));
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < 2; ++col)
      if ((row + col) % 2 == 0) {
        const Vector2 min{2 + square * static_cast<float>(col), 2 + square * static_cast<float>(row)};
        c.Rect(min, {min.x + square, std::min(min.y + square, size.y - 2)}, kInk);
      }
}

void Meadow(Canvas& c, Vector2 size) {
  c.Rect({0, 0}, size, Paint::Linear({0, size.y}, Hex(0x7BC74D), {0, 0}, Hex(0x5FAE3A)));
}

namespace {

// The hills' crest: a far row of soft, tall hills and a nearer, lower row, both a sum of two waves
// with whole numbers of bumps across the picture. Heights in the picture's units, at t in 0 … 1.
float FarCrest(float t, float height) {
  const float wave = 0.6f * std::sin(t * kPi * 2 * RaceArt::kHillBumps + 0.7f) +
                     0.4f * std::sin(t * kPi * 2 * RaceArt::kHillBumps * 2 + 2.1f);
  return height * (0.62f + 0.3f * wave);
}
float NearCrest(float t, float height) {
  const float wave = 0.7f * std::sin(t * kPi * 2 * RaceArt::kHillBumps * 1.5f + 4.0f) +
                     0.3f * std::sin(t * kPi * 2 * RaceArt::kHillBumps * 3 + 1.0f);
  return height * (0.45f + 0.15f * wave);
}
constexpr int kCrestSamples = 900;

}  // namespace

void Hills(Canvas& c, Vector2 size) {
  // Far hills hazy and light, near hills in the meadow's green with a lighter rim on their crest.
  // Below the lowest of the near crest the near hills are a plain rectangle, drawn first, so that
  // the renderer knows it hides what lies under it; the two rows of crests stand on it, the far row
  // a seam higher so that its soft lower edge falls under the near row.
  const Paint near = Paint::Linear({0, size.y * 0.6f}, Hex(0x86CF55), {0, 0}, Hex(0x6DBA43));
  float nearLowest = size.y;
  for (int i = 0; i <= kCrestSamples; ++i)
    nearLowest = std::min(nearLowest, NearCrest(static_cast<float>(i) / kCrestSamples, size.y));
  const float seam = c.Overlap(), base = std::max(0.0f, nearLowest - 3 * seam);
  c.Rect({0, 0}, {size.x, base}, near);
  for (int layer = 0; layer < 2; ++layer) {
    const float bottom = layer == 0 ? base + seam : base;
    std::vector<Vector2> shape = {{0, bottom}};
    for (int i = 0; i <= kCrestSamples; ++i) {
      const float t = static_cast<float>(i) / kCrestSamples;
      shape.push_back({t * size.x, layer == 0 ? FarCrest(t, size.y) : NearCrest(t, size.y)});
    }
    shape.push_back({size.x, bottom});
    c.Polygon(shape, layer == 0 ? Paint::Linear({0, size.y}, Hex(0xB5E29A), {0, 0}, Hex(0x93D06C)) : near);
  }
}

void Sky(Canvas& c, Vector2 size, float hillsHeight) {
  // From the hills' crest up: light at the horizon, the deeper blue above. Flowers scattered far up
  // the field lie behind it, as if beyond the hills. A seam above the highest of the crest it is a
  // plain rectangle, drawn first, so that the renderer knows it hides what lies under it; the crest
  // stands on its lower edge in the same paint and covers its soft border.
  std::vector<Vector2> shape;
  float highest = 0;
  for (int i = 0; i <= kCrestSamples; ++i) {
    const float t = static_cast<float>(i) / kCrestSamples;
    shape.push_back({t * size.x, std::max(FarCrest(t, hillsHeight), NearCrest(t, hillsHeight))});
    highest = std::max(highest, shape.back().y);
  }
  const float base = highest + c.Overlap();
  Paint sky =
      Paint::Linear({0, hillsHeight * 0.5f}, Hex(0xD9F3FF), {0, hillsHeight + RaceArt::kSkyGradient}, Hex(0x8ED6FF));
  c.Rect({0, base}, size, sky);
  shape.push_back({size.x, base});
  shape.push_back({0, base});
  c.Polygon(shape, sky);
}

void Cloud(Canvas& c, Vector2 size) {
  // Puffs on a flat bottom, a soft blue-grey underside and one highlight.
  const float h = size.y;
  const std::array<std::array<float, 3>, 5> puffs = {{{0.22f, 0.38f, 0.24f},
                                                      {0.40f, 0.55f, 0.32f},
                                                      {0.60f, 0.60f, 0.36f},
                                                      {0.78f, 0.42f, 0.26f},
                                                      {0.50f, 0.30f, 0.28f}}};
  c.Ellipse({size.x * 0.5f, h * 0.14f}, {size.x * 0.36f, h * 0.08f}, WithAlpha(Hex(0x6FA8C8), 0.25f));
  for (const auto& p : puffs) c.Circle({size.x * p[0], h * p[1]}, h * p[2], Hex(0xFFFFFF));
  c.Rect({size.x * 0.2f, h * 0.14f}, {size.x * 0.8f, h * 0.3f}, Hex(0xFFFFFF));
  c.Rect({size.x * 0.2f, h * 0.14f}, {size.x * 0.8f, h * 0.2f}, Hex(0xE4F1FA));
  c.Circle({size.x * 0.55f, h * 0.7f}, h * 0.12f, kHighlight);
}

}  // namespace snail::RaceDrawings
