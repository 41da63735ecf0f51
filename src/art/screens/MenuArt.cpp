// The menus' shared pictures, drawn as flat stickers with the dark outline of the art guide.
#include "art/screens/MenuArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/Statics.h"
#include "platform/render/draw/Canvas.h"

namespace snail::MenuArt {

namespace {

// Builds the menu pictures as drawing callbacks in a space where y grows upwards, so a negative y
// offset moves a shape down. Pictures with fixed looks sit in function-local statics, made on the
// first call and shared afterwards; the candy and palette buttons are looked up in maps by colour,
// while `Card` makes a new picture on each call. A round button is drawn in two steps: `RoundBase`
// paints the disc and returns the middle of its face, and the symbol is placed around that point
// so that it sinks with the face. The callbacks capture sizes, colours and flags by value, so they
// need nothing from the call that created them.
constexpr Color Hex(unsigned rgb, float a = 1) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, a};
}
// Multiplies the alpha the colour already has instead of replacing it: `kHighlight` at 0.4 with a
// factor of 0.6 comes out at 0.24.
constexpr Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }
// Darkens red, green and blue but keeps alpha, so a pressed face stays as opaque as a released
// one. Nothing is clamped, so a factor above 1 can push a channel past 1.
Color Scaled(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
// Blends alpha along with the colour; t = 0 gives `a` and t = 1 gives `b`. Values of t outside
// that range extrapolate.
Color Mixed(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

const Color kInk = kOutlineColor;
const Color kShadow = Hex(0x1A1226, 0.35f);
const Color kHighlight = Hex(0xFFFFFF, 0.4f);
const Color kPurpleTop = Hex(0x3B2A5A);
const Color kPurpleBottom = Hex(0x5B3F8C);

PicturePtr Make(const char* name, Vector2 size, Vector2 pivot, std::function<void(Canvas&)> draw) {
  return MakePicture(name, size, pivot, std::move(draw));
}

// A round overlay button: a purple-pink disc with a highlight, the icon drawn on top.
// A round button's disc; returns the middle of its face. Pressed, the face is darker and sunk onto
// where its shadow was, and the shadow is gone.
Vector2 RoundBase(Canvas& c, Vector2 size, Color color, bool pressed) {
  // For a 96-unit button the radius is 40.32, which leaves 7.68 units between the disc and the
  // picture's edge. The 6-unit sink has to fit into that margin, so a larger radius or a deeper
  // sink needs checking against it.
  const float r = size.x * 0.42f;
  const Vector2 rest = size * 0.5f;
  const Vector2 at = pressed ? rest + Vector2{0, -kPressedSink} : rest;
  if (!pressed) c.Circle(rest + Vector2{0, -5}, r, kShadow);
  const Color face = pressed ? Scaled(color, 0.78f) : color;
  // The gradient's ends are taken from `at`, not from the picture, so the shading travels down
  // with the pressed face. The top is a quarter of the way to white and the bottom is the plain
  // face colour.
  c.FillOutlined(Path::Circle(at, r, c.Tolerance()),
                 Paint::Linear(at + Vector2{0, r}, Mixed(face, Color::White(), 0.25f), at - Vector2{0, r}, face),
                 size.x * 0.035f);
  c.Arc(at, r * 0.78f, 105, 165, StrokeStyle{size.x * 0.045f, LineJoin::Round, LineCap::Round},
        pressed ? WithAlpha(kHighlight, 0.6f) : kHighlight);
  // Symbols must be placed from this point; drawn around the picture's middle they would stay put
  // while the face moves.
  return at;
}

// A white stroke with the dark outline under it.
void InkedStroke(Canvas& c, std::span<const Vector2> points, float width) {
  // The ink goes down first and is 5 units wider, so 2.5 units of it show on both sides of the
  // white. Both strokes use round caps and joins, which keeps the rim even at corners and ends.
  c.Polyline(points, StrokeStyle{width + 5, LineJoin::Round, LineCap::Round}, kInk);
  c.Polyline(points, StrokeStyle{width, LineJoin::Round, LineCap::Round}, Color::White());
}

// Draws from back to front: shadow, side, face, highlight. For a size of 200 × 100 the outline is
// 5 and the depth 12, so the released face spans y 17 to 95 with its side at 5 to 83, leaving 12
// units of side in view. Pressed, the face drops to 11 to 89 and the side's bottom rises to 11,
// level with the face, so no strip of side is left below it.
void Slab(Canvas& c, Vector2 size, Color color, bool pressed) {
  // The outline is 5% of the height but at least 3 units, which takes effect on slabs lower than
  // 60 units.
  const float outline = std::max(3.0f, size.y * 0.05f);
  const float depth = size.y * 0.12f;  // the slab's side under its face
  const float sink = pressed ? kPressedSink : 0;
  // The bottom edge gives up the depth as well as the outline, so that the side fits inside the
  // picture below the face.
  const Vector2 min{outline, outline + depth};
  const Vector2 max{size.x - outline, size.y - outline};
  const float radius = (max.y - min.y) * 0.42f;
  if (!pressed) c.RoundedRect(min + Vector2{4, -depth - 2}, max + Vector2{4, -depth - 2}, radius, kShadow);
  const Color face = pressed ? Scaled(color, 0.78f) : color;
  const Color side = Scaled(color, pressed ? 0.5f : 0.62f);
  const Vector2 lift{0, -sink};
  // The side: the same slab a little lower and darker; pressed, the face sinks onto it.
  c.FillOutlined(Path::RoundedRect(min + Vector2{0, -depth + sink}, max + Vector2{0, -depth}, radius, c.Tolerance()),
                 side, outline);
  // The gradient's ends carry the same lift as the shape; without it the face would slide through
  // a fixed gradient when pressed.
  c.Fill(Path::RoundedRect(min + lift, max + lift, radius, c.Tolerance()),
         Paint::Linear({0, max.y + lift.y}, Mixed(face, Color::White(), 0.2f), {0, min.y + lift.y}, face));
  // One soft highlight along the top.
  const float inset = radius * 0.55f;
  // The band is a fifth of the face's height and its corner radius a tenth, half the band, so its
  // ends are full half circles.
  c.RoundedRect(Vector2{min.x + inset, max.y - (max.y - min.y) * 0.32f} + lift,
                Vector2{max.x - inset, max.y - (max.y - min.y) * 0.12f} + lift, (max.y - min.y) * 0.1f,
                WithAlpha(Color::White(), pressed ? 0.18f : 0.3f));
}

// The candy buttons made so far, one per colour and size: the screens ask for the same few again and
// again.
struct CandyButtons {
  using Key = std::tuple<float, float, float, float, float>;
  // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): a named static, reset by ResetStatics
  static inline std::map<Key, ClipAssetPtr> made;
  // Drops the map's own references only. A screen that still holds a button keeps it alive, and
  // the next request for that look builds a new one.
  static void ResetStatics() { made.clear(); }
  // The flag exists for its initialiser: it registers the reset during static initialisation, so
  // no caller has to remember it.
  static inline const bool registered_ = Statics::Register("MenuArt::CandyButtons", ResetStatics);
};

}  // namespace

PicturePtr Backdrop() {
  // The colour changes only with height, so the picture can be narrow and be stretched sideways
  // without altering its look.
  static const PicturePtr picture = Make("menu backdrop", {100, kViewHeight}, {0.5f, 0.5f}, [](Canvas& c) {
    c.Rect({0, 0}, {100, kViewHeight}, Paint::Linear({0, kViewHeight}, kPurpleTop, {0, 0}, kPurpleBottom));
  });
  return picture;
}

PicturePtr Hills(int row) {
  // The lambda runs once, on the first call for either row, and builds both rows together.
  static const std::array<PicturePtr, 2> pictures = [] {
    std::array<PicturePtr, 2> made;
    for (int i = 0; i < 2; ++i) {
      const Color top = i == 0 ? Hex(0x6A4F9E) : Hex(0x7E61B6);
      const Color bottom = i == 0 ? Hex(0x5A4290) : Hex(0x6A50A2);
      // The rows differ in the number of waves across the width and in phase, so their crests do
      // not line up when one stands before the other.
      const float bumps = i == 0 ? 5 : 3.5f;
      const float phase = i == 0 ? 0.3f : 1.7f;
      made[static_cast<std::size_t>(i)] = Make("menu hills", kHillsSize, {0.5f, 0}, [=](Canvas& c) {
        const Vector2 s = kHillsSize;
        // The first point is a placeholder for the lower left corner; its height is set once the
        // lowest point of the crest is known.
        std::vector<Vector2> outline{{0, 0}};
        constexpr int kSteps = 96;
        float lowest = s.y;
        // The inclusive end gives 97 points, 12.5 units apart on a width of 1200, so the crest
        // reaches both side edges exactly.
        for (int k = 0; k <= kSteps; ++k) {
          const float x = s.x * static_cast<float>(k) / kSteps;
          const float wave = std::sin(x / s.x * bumps * 6.2831853f + phase);
          // The two waves together move at most 0.34 either way around 0.62, so the crest stays
          // between 0.28 and 0.96 of the height, or 61.6 and 211.2 of 220 units. Raising an
          // amplitude can push it out of the picture.
          const float y = s.y * (0.62f + 0.26f * wave + 0.08f * std::sin(x / s.x * 17 + phase));
          outline.push_back({x, y});
          lowest = std::min(lowest, y);
        }
        // Below the lowest of the crest a plain rectangle, drawn first, so that the renderer knows
        // it hides what lies under it; the crest stands on it in the same paint and covers its soft
        // upper edge.
        const float base = std::max(0.0f, lowest - c.Overlap());
        // The gradient spans the whole picture, not the shape being filled, so the rectangle and
        // the crest have the same colour where they meet.
        const Paint paint = Paint::Linear({0, s.y}, top, {0, 0}, bottom);
        c.Rect({0, 0}, {s.x, base}, paint);
        outline.front().y = base;
        outline.push_back({s.x, base});
        c.Fill(Path::Polygon(outline), paint);
        // A light rim along the crest.
        std::vector<Vector2> crest(outline.begin() + 1, outline.end() - 1);
        // `crest` leaves out the two corners at the base, so the rim follows the hilltops and does
        // not run down the sides or along the seam.
        c.Polyline(crest, StrokeStyle{4, LineJoin::Round, LineCap::Round}, WithAlpha(Color::White(), 0.12f));
      });
    }
    return made;
  }();
  // Any row other than 0 gives the near one, so the index stays within the array.
  return pictures[row == 0 ? 0 : 1];
}

// The puffs are translucent and overlap, so the cloud looks denser in its middle than at its
// edges. The lighter circle comes last to lie on top of them.
PicturePtr Cloud() {
  static const PicturePtr picture = Make("menu cloud", kCloudSize, {0.5f, 0.5f}, [](Canvas& c) {
    const Color puff = Hex(0x9E88D4, 0.55f);
    const Color light = Hex(0xC3B2EE, 0.5f);
    c.RoundedRect({20, 14}, {200, 54}, 20, puff);
    c.Circle({70, 56}, 34, puff);
    c.Circle({128, 62}, 40, puff);
    c.Circle({170, 48}, 26, puff);
    c.Circle({118, 74}, 18, light);
  });
  return picture;
}

ClipAssetPtr CandyButton(Color color, Vector2 size) {
  auto& made = CandyButtons::made;
  // The floats are compared exactly, so a width of 200 and one of 200.5 get separate entries, both
  // kept until `ResetStatics`.
  const CandyButtons::Key key{color.r, color.g, color.b, size.x, size.y};
  if (auto it = made.find(key); it != made.end()) return it->second;
  // The order is part of the contract: frames count from 1, so the first picture must be
  // `kReleasedFrame` and the second `kPressedFrame`.
  std::vector<PicturePtr> frames = {
      Make("candy button released", size, {0.5f, 0.5f}, [=](Canvas& c) { Slab(c, size, color, false); }),
      Make("candy button pressed", size, {0.5f, 0.5f}, [=](Canvas& c) { Slab(c, size, color, true); }),
  };
  // Both sequences start and end on the same frame, so playing one by name simply holds that look.
  auto asset = std::make_shared<ClipAsset>("candy button", 30.0f, std::move(frames),
                                           std::vector<ClipSequence>{{"released", kReleasedFrame, kReleasedFrame},
                                                                     {"pressed", kPressedFrame, kPressedFrame}});
  made.emplace(key, asset);
  return asset;
}

namespace {

// Both looks of a round button: its disc in `color` with `symbol` drawn around the face's middle.
std::array<PicturePtr, 2> RoundLooks(const char* name, Color color, void (*symbol)(Canvas&, Vector2)) {
  std::array<PicturePtr, 2> looks;
  // The released look goes to index 0 and the pressed one to index 1, the order `RoundButton`
  // relies on when it picks by its flag.
  for (bool pressed : {false, true}) {
    looks[pressed ? 1 : 0] =
        Make(name, {kRoundButtonSize, kRoundButtonSize}, {0.5f, 0.5f}, [color, symbol, pressed](Canvas& c) {
          // The inner call is an argument, so the disc is finished before the symbol is drawn over
          // it.
          symbol(c, RoundBase(c, {kRoundButtonSize, kRoundButtonSize}, color, pressed));
        });
  }
  return looks;
}

void BackArrow(Canvas& c, Vector2 at) {
  // The tip is the middle point, so one stroke draws both barbs with a rounded corner. The shaft
  // begins 2 units to the right of the tip, inside the head's stroke, and so joins it without a
  // gap.
  const std::array<Vector2, 3> head = {at + Vector2{-2, 17}, at + Vector2{-19, 0}, at + Vector2{-2, -17}};
  const std::array<Vector2, 2> shaft = {at + Vector2{-17, 0}, at + Vector2{18, 0}};
  InkedStroke(c, head, 9);
  InkedStroke(c, shaft, 9);
}

// A door standing ajar.
void Door(Canvas& c, Vector2 at) {
  c.FillOutlined(Path::RoundedRect(at + Vector2{-15, -21}, at + Vector2{13, 21}, 3, c.Tolerance()), Color::White(), 3);
  // The leaf shares the frame's left edge, 42 units tall, and widens to 52 at its free edge; that
  // difference makes it look swung towards the viewer.
  c.FillOutlined(
      Path::Polygon({at + Vector2{-15, -21}, at + Vector2{2, -26}, at + Vector2{2, 26}, at + Vector2{-15, 21}}),
      Hex(0xF4D9E8), 3);
  c.Circle(at + Vector2{-3, 0}, 3, kInk);
}

void Note(Canvas& c, Vector2 at) {
  // One stroke goes up the left stem, across the beam and down the right stem.
  const std::array<Vector2, 4> stems = {at + Vector2{-9, -14}, at + Vector2{-9, 18}, at + Vector2{15, 22},
                                        at + Vector2{15, -10}};
  InkedStroke(c, stems, 6);
  // The heads sit 6 units left of and 1 below the feet of the stems and are drawn after them, so
  // they cover the stems' round ends. The ink ellipse is 2.5 units larger each way, matching the
  // rim of `InkedStroke`.
  for (Vector2 head : {at + Vector2{-15, -15}, at + Vector2{9, -11}}) {
    c.Ellipse(head, {10, 8}, kInk);
    c.Ellipse(head, {7.5f, 5.5f}, Color::White());
  }
}

void Speaker(Canvas& c, Vector2 at) {
  c.FillOutlined(Path::Polygon({at + Vector2{-20, -8}, at + Vector2{-10, -8}, at + Vector2{4, -19}, at + Vector2{4, 19},
                                at + Vector2{-10, 8}, at + Vector2{-20, 8}}),
                 Color::White(), 3);
  // With ink 8 wide, the inner wave ends at radius 16 and the outer one starts at 17, so a
  // one-unit gap keeps them apart. Wider strokes would merge them.
  for (float r : {12.0f, 21.0f}) {
    c.Arc(at + Vector2{6, 0}, r, -45, 45, StrokeStyle{8, LineJoin::Round, LineCap::Round}, kInk);
    c.Arc(at + Vector2{6, 0}, r, -45, 45, StrokeStyle{4.5f, LineJoin::Round, LineCap::Round}, Color::White());
  }
}

// The round buttons, each with its name, colour and symbol, in both looks.
enum RoundButtonKind { kBack, kQuit, kMusic, kEffects, kRoundButtonKinds };
// The rows below must stand in the order of `RoundButtonKind`, because the kind is used as an
// unchecked index. The first request for any kind builds all eight pictures.
PicturePtr RoundButton(RoundButtonKind kind, bool pressed) {
  static const std::array<std::array<PicturePtr, 2>, kRoundButtonKinds> looks = {
      RoundLooks("back button", Hex(0xB0489C), BackArrow),
      RoundLooks("quit button", Hex(0xD9534F), Door),
      RoundLooks("music button", Hex(0x3FA7D6), Note),
      RoundLooks("effects button", Hex(0xF2A93B), Speaker),
  };
  return looks[kind][pressed ? 1 : 0];
}

}  // namespace

PicturePtr RoundBackButton(bool pressed) { return RoundButton(kBack, pressed); }
PicturePtr RoundQuitButton(bool pressed) { return RoundButton(kQuit, pressed); }
PicturePtr MusicButton(bool pressed) { return RoundButton(kMusic, pressed); }
PicturePtr EffectsButton(bool pressed) { return RoundButton(kEffects, pressed); }

PicturePtr PaletteButton(Color forward, Color back, bool pressed) {
  // One picture per look: the home screen asks for the same four each time it opens.
  using Key = std::tuple<float, float, float, float, float, float, bool>;
  static std::map<Key, PicturePtr> made;
  // `pressed` belongs to the key because both looks have the same colours.
  const Key key{forward.r, forward.g, forward.b, back.r, back.g, back.b, pressed};
  if (auto it = made.find(key); it != made.end()) return it->second;
  const Vector2 size{kRoundButtonSize, kRoundButtonSize};
  return made[key] = Make("palette button", size, {0.5f, 0.5f}, [=](Canvas& c) {
           const Vector2 at = RoundBase(c, size, Hex(0xF4F0FA), pressed);
           // Two tiles, each with its zone's chevron.
           for (int side = 0; side < 2; ++side) {
             // The tiles are 24 units wide and centred 13 from the middle, which leaves 2 units
             // between their edges.
             const float dx = side == 0 ? -13.0f : 13.0f;
             const Vector2 middle = at + Vector2{dx, 0};
             c.FillOutlined(Path::RoundedRect(middle - Vector2{12, 17}, middle + Vector2{12, 17}, 5, c.Tolerance()),
                            side == 0 ? forward : back, 3);
             // A negative half width mirrors the same three points: with 4.5 the tip lies on the
             // right, with -4.5 on the left.
             const float w = side == 0 ? 4.5f : -4.5f;
             const std::array<Vector2, 3> chevron = {middle + Vector2{-w, 8}, middle + Vector2{w, 0},
                                                     middle + Vector2{-w, -8}};
             c.Polyline(chevron, StrokeStyle{8, LineJoin::Round, LineCap::Round}, kInk);
             c.Polyline(chevron, StrokeStyle{4, LineJoin::Round, LineCap::Round}, Color::White());
           }
         });
}

// Nothing is kept here, so a screen that shows a card should hold on to the picture instead of
// asking again. The shadow starts at the bottom edge and the face 9 units above it, which makes
// the card seem to float.
PicturePtr Card(Vector2 size) {
  return Make("menu card", size, {0.5f, 0.5f}, [size](Canvas& c) {
    c.RoundedRect({6, 0}, {size.x, size.y - 6}, 26, kShadow);
    c.FillOutlined(Path::RoundedRect({3, 9}, {size.x - 6, size.y - 3}, 24, c.Tolerance()),
                   Paint::Linear({0, size.y}, Hex(0x2E2148, 0.92f), {0, 0}, Hex(0x24193A, 0.92f)), 4);
  });
}

PicturePtr Track() {
  static const PicturePtr picture = Make("home track", kTrackSize, {0.5f, 0.5f}, [](Canvas& c) {
    const Vector2 s = kTrackSize;
    c.RoundedRect({0, 0}, {s.x, s.y}, 40, Hex(0x4E8F2E));
    // The sand is inset 14 units at the sides, 26 below and 22 above, and that inset is what
    // leaves the grass border visible.
    c.FillOutlined(Path::RoundedRect({14, 26}, {s.x - 14, s.y - 22}, 30, c.Tolerance()),
                   Paint::Linear({0, s.y}, Hex(0xF2D9A2), {0, 0}, Hex(0xD9B774)), 4);
    // The darker strip lies 4 units above the sand's lower edge and gives it some depth.
    c.Rect({40, 30}, {s.x - 40, 36}, Hex(0xC29A58, 0.6f));
  });
  return picture;
}

PicturePtr TrackTuft() {
  static const PicturePtr picture = Make("track tuft", {40, 30}, {0.5f, 0}, [](Canvas& c) {
    for (int i = 0; i < 3; ++i) {
      const float x = 10 + 10 * static_cast<float>(i);
      // Three blades, each 10 units wide at the foot, stand side by side. The outer tips lean 2
      // units outwards and reach 24, the middle one is straight and reaches 28, inside the 30-unit
      // picture.
      c.Fill(Path::Polygon(
                 {{x - 5, 0}, {x + 5, 0}, {x + 2 * static_cast<float>(i - 1), 24 + 4 * static_cast<float>(i % 2)}}),
             Hex(0x7BC74D));
    }
  });
  return picture;
}

ClipAssetPtr HoldBadge() {
  static const ClipAssetPtr asset = [] {
    const Vector2 size{kHoldBadgeSize, kHoldBadgeSize};
    // How far down each frame is pressed: in, then out again.
    constexpr std::array<float, 6> kPress = {0.35f, 0.7f, 1.0f, 0.66f, 0.33f, 0.0f};
    std::vector<PicturePtr> frames;
    for (float press : kPress) {
      frames.push_back(Make("hold badge", size, {0.5f, 0.5f}, [size, press](Canvas& c) {
        // A full press lowers the badge by 6 units; chevrons, highlight and shadow are all placed
        // from this point and move with it.
        const Vector2 at = size * 0.5f + Vector2{0, -6 * press};
        const float r = size.x * 0.4f;
        // The shadow shows only in the shallow frames: 0.35, 0.33 and 0 keep it, while 0.66, 0.7
        // and 1 lose it.
        if (press < 0.5f) c.Circle(at + Vector2{0, -6}, r, kShadow);
        const Color base = Mixed(Hex(0x7BC74D), Hex(0x4E8F2E), press);
        c.FillOutlined(Path::Circle(at, r, c.Tolerance()),
                       Paint::Linear(at + Vector2{0, r}, Mixed(base, Color::White(), 0.25f), at - Vector2{0, r}, base),
                       size.x * 0.035f);
        c.Arc(at, r * 0.78f, 105, 165, StrokeStyle{size.x * 0.045f, LineJoin::Round, LineCap::Round}, kHighlight);
        for (float dx : {-10.0f, 10.0f}) {
          const std::array<Vector2, 3> chevron = {at + Vector2{dx - 8, 16}, at + Vector2{dx + 8, 0},
                                                  at + Vector2{dx - 8, -16}};
          InkedStroke(c, chevron, 7);
        }
      }));
    }
    // "In" ends on frame 3, the deepest press, and "Out" ends on frame 6, which is also the badge
    // at rest. Changing the number of press steps means changing these ranges too.
    return std::make_shared<ClipAsset>("hold badge", 30.0f, std::move(frames),
                                       std::vector<ClipSequence>{{"In", 1, 3}, {"Out", 4, 6}});
  }();
  return asset;
}

PicturePtr DustPuff() {
  static const PicturePtr picture = Make("dust puff", {110, 70}, {0.5f, 0.5f}, [](Canvas& c) {
    // Grey-brown, so the puffs show on the sand they are kicked up from.
    const Color edge = Hex(0x8A7456, 0.9f);
    // All the rims are drawn before any fill, so the fills cover them where puffs overlap and only
    // the outer contour keeps its 3 units. The fills below repeat these centres and radii, so both
    // must change together.
    for (auto [at, r] : {std::pair{Vector2{36, 30}, 24.0f}, {Vector2{70, 38}, 22.0f}, {Vector2{88, 22}, 13.0f}})
      c.Circle(at, r + 3, edge);
    c.Circle({36, 30}, 24, Hex(0xB9A58A, 0.95f));
    c.Circle({70, 38}, 22, Hex(0xCDBBA0, 0.95f));
    c.Circle({88, 22}, 13, Hex(0xB9A58A, 0.95f));
    c.Circle({60, 48}, 9, Hex(0xEDE3D0, 0.9f));
  });
  return picture;
}

PicturePtr FalconShadow() {
  static const PicturePtr picture = Make("falcon shadow", {120, 260}, {0.5f, 0.5f}, [](Canvas& c) {
    const Color shade = Hex(0x1A1226, 0.35f);
    // Seen from below, flying to the left: the wings swept back from the body, a fanned tail.
    for (float side : {1.0f, -1.0f}) {
      // Heights are measured from the body's axis at y = 130, so flipping the sign mirrors a wing.
      // The tip at 124 lands on 254 and 6, just inside the 260-unit picture.
      const auto at = [side](float x, float y) { return Vector2{x, 130 + side * y}; };
      c.Fill(Path::Polygon({at(40, 8), at(44, 60), at(86, 124), at(78, 58), at(80, 8)}), shade);
    }
    // The wing roots stop 8 units from the axis on both sides, and the body's ellipse closes the
    // gap between them.
    c.Ellipse({60, 130}, {40, 13}, shade);
    c.Circle({20, 130}, 11, shade);
    c.Fill(Path::Polygon({{92, 123}, {92, 137}, {116, 148}, {116, 112}}), shade);
  });
  return picture;
}

}  // namespace snail::MenuArt
