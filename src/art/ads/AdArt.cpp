// The house ad's pictures.
#include "art/ads/AdArt.h"

#include <array>
#include <cmath>
#include <vector>

#include "art/race/RaceDrawings.h"
#include "art/race/SnailPose.h"
#include "art/screens/ScreenDrawing.h"

namespace snail::AdArt {

using namespace ScreenDrawing;

namespace {

// A helmeted snail, `width` units wide, standing on `at` (the middle of its bottom edge).
void Snail(Canvas& c, Vector2 at, float width, Color helmet, FrameNumber frame = 1) {
  const Vector2 size{RaceArt::kSnailWidth, RaceArt::kSnailHeight};
  const RaceArt::SnailPose pose = RaceArt::PoseAt(frame);
  c.Save();
  c.Translate(at);
  c.Scale(width / size.x);
  // The snail is shifted by half its own width first, then scaled, then moved to `at`, so it grows
  // from the middle of its bottom edge.
  c.Translate({-size.x * 0.5f, 0});
  RaceDrawings::SnailAntenna(c, size, pose);
  RaceDrawings::SnailBody(c, size, pose);
  // Set after the antenna and body are drawn, so that only the helmet takes this colour.
  c.SetTint(helmet);
  RaceDrawings::SnailHelmet(c, size, pose);
  c.Restore();
}

// A round tap button in `color` with its chevron, `size` across, centred on `at`.
void TapButton(Canvas& c, Vector2 at, float size, Color color) {
  c.Save();
  // The shared drawing starts at the corner of its box: a button 96 across centred on (100, 100)
  // starts at (52, 52).
  c.Translate(at - Vector2{size, size} * 0.5f);
  c.SetTint(color);
  RaceDrawings::TapButton(c, {size, size}, false);
  c.Restore();
}

// A pointing hand, its fingertip at `tip`.
void Hand(Canvas& c, Vector2 tip, float scale) {
  c.Save();
  c.Translate(tip);
  c.Scale(scale);
  const Color skin = Hex(0xFFD7B0);
  c.FillOutlined(Path::RoundedRect({-9, -70}, {9, 0}, 9, c.Tolerance()), skin, 3.0f);
  // Finger, palm and cuff hang down from the tip, each drawn over the end of the one before: the
  // palm reaches up to -58 and the finger down to -70.
  c.FillOutlined(Path::RoundedRect({-30, -120}, {34, -58}, 22, c.Tolerance()), skin, 3.0f);
  c.FillOutlined(Path::RoundedRect({-24, -160}, {28, -112}, 8, c.Tolerance()), Hex(0x6BC7FF), 3.0f);
  c.Restore();
}

// A four-pointed star whose inner radius is 0.42 of the outer, so r = 26 pinches in to about 10.9.
void Sparkle(Canvas& c, Vector2 at, float r, Color color) {
  c.FillOutlined(Path::Star(at, r, r * 0.42f, 4, 0), color, 2.0f);
}

// Poster 0: a phone on its side holding the race, a thumb on each tap button.
void TwoPlayers(Canvas& c, Vector2 s) {
  Card(c, {8, 12}, {s.x - 8, s.y - 8}, 34, Hex(0x8ED6FF), Hex(0xD9F3FF));
  const Vector2 min{150, 70}, max{s.x - 150, s.y - 60};
  c.RoundedRect(min + Vector2{8, -10}, max + Vector2{8, -10}, 40, kShadow);
  c.FillOutlined(Path::RoundedRect(min, max, 40, c.Tolerance()), Hex(0x2E2148), 6.0f);
  // On the 820 by 400 poster the phone spans (150, 70) to (670, 340) and its glass (200, 92) to
  // (620, 318), which puts `mid` at 205.
  const Vector2 glassMin = min + Vector2{50, 22}, glassMax = max - Vector2{50, 22};
  c.RoundedRect(glassMin, glassMax, 12, Paint::Linear({0, glassMax.y}, Hex(0x8ED6FF), {0, glassMin.y}, Hex(0x7BC74D)));
  const float mid = (glassMin.y + glassMax.y) * 0.5f;
  c.Rect({glassMin.x + 6, mid + 8}, {glassMax.x - 6, mid + 58}, Hex(0xE9C98B));
  c.Rect({glassMin.x + 6, mid - 70}, {glassMax.x - 6, mid - 20}, Hex(0xE9C98B));
  // Six blocks of alternating colour make the finish line, from mid - 70 to about mid + 46,
  // crossing both lanes and the gap between them.
  for (int i = 0; i < 6; ++i) {
    const float x = glassMax.x - 40;
    const float y = mid - 70 + static_cast<float>(i) * 21.3f;
    c.Rect({x, y}, {x + 14, y + 10}, i % 2 == 0 ? Color::White() : Hex(0x2B2233));
  }
  // The upper lane's snail comes first so that the nearer one would cover it; different frames
  // give the two different poses.
  Snail(c, {glassMin.x + 250, mid + 10}, 120, Hex(0xE8453C), 12);
  Snail(c, {glassMin.x + 190, mid - 68}, 120, Hex(0x3C7DE8), 40);
  // Centred 6 units inside the phone's side edges, so each button hangs about half over the rim.
  TapButton(c, {min.x + 6, mid + 50}, 96, Hex(0xE8453C));
  TapButton(c, {max.x - 6, mid - 50}, 96, Hex(0x3C7DE8));
  Sparkle(c, {70, s.y - 90}, 26, Hex(0xFFE066));
  Sparkle(c, {s.x - 70, 100}, 22, Hex(0xFFE066));
  Sparkle(c, {s.x - 95, s.y - 70}, 14, Color::White());
}

// Poster 1: the tutorial's pointing hand over a tap button, a snail on its colour bar.
void Tutorial(Canvas& c, Vector2 s) {
  Card(c, {8, 12}, {s.x - 8, s.y - 8}, 34, Hex(0xFFD65C), Hex(0xF29D38));
  c.Rect({40, 60}, {s.x - 40, 150}, Hex(0xE9C98B));
  c.Rect({40, 60}, {s.x - 40, 70}, Hex(0xC9A46A));
  // The colour bar's arc over the snail: white, red, green.
  const Vector2 arc{290, 170};
  // The three rings share one band and are centred on 90 degrees, straight up. Each narrower one
  // covers the middle of the last, leaving 30 degrees of white at either end, 20 of red on either
  // side and 20 of green.
  c.Ring(arc, 150, 184, Color::White(), 30, 150);
  c.Ring(arc, 150, 184, Hex(0xE8453C), 60, 120);
  c.Ring(arc, 150, 184, Hex(0x5FAE3A), 80, 100);
  // The marker points down, its tip at 176 from the arc's centre, 8 units inside the bar's outer
  // edge of 184.
  c.Polygon(std::vector<Vector2>{{arc.x - 12, arc.y + 196}, {arc.x + 12, arc.y + 196}, {arc.x, arc.y + 176}},
            Hex(0x2B2233));
  Snail(c, {290, 80}, 200, Hex(0x7ED957), 70);
  TapButton(c, {s.x - 210, 190}, 170, Hex(0x9B59D0));
  // The button's radius is 85, so both rings stand clear of it, the outer one fainter, like a
  // spreading tap.
  c.Ring({s.x - 210, 190}, 104, 116, WithAlpha(Color::White(), 0.7f));
  c.Ring({s.x - 210, 190}, 128, 136, WithAlpha(Color::White(), 0.4f));
  Hand(c, {s.x - 190, 200}, 0.95f);
  Sparkle(c, {s.x - 90, s.y - 70}, 24, Color::White());
  Sparkle(c, {70, s.y - 70}, 18, Color::White());
}

// Poster 2: a trophy over the top of the highscore list.
void Highscores(Canvas& c, Vector2 s) {
  Card(c, {8, 12}, {s.x - 8, s.y - 8}, 34, Hex(0x5B3F8C), Hex(0x3B2A5A));
  // Rays behind the trophy.
  const Vector2 at{230, 210};
  // Twelve wedges of 14 degrees, one every 30, go once round the circle with gaps of 16.
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * 30.0f;
    c.Pie(at, 190, a, a + 14, WithAlpha(Hex(0xFFE9A0), 0.14f));
  }
  const Color gold = Hex(0xFFD65C), deep = Hex(0xE9A23B);
  // Base, stem, lip and the bowl's gradient use fixed heights, while handles, bowl and star follow
  // at.y; moving the trophy up or down means changing both.
  c.FillOutlined(Path::RoundedRect({at.x - 70, 60}, {at.x + 70, 96}, 10, c.Tolerance()), Hex(0x8A5A2B), 4.0f);
  c.FillOutlined(Path::RoundedRect({at.x - 18, 92}, {at.x + 18, 224}, 6, c.Tolerance()), deep, 4.0f);
  c.FillOutlined(Path::RingSector(at + Vector2{-92, 250 - 210}, 20, 34, 90, 270, c.Tolerance()), gold, 4.0f);
  c.FillOutlined(Path::RingSector(at + Vector2{92, 250 - 210}, 20, 34, -90, 90, c.Tolerance()), gold, 4.0f);
  // The lower half of a disc, from y = 214 up to 310, drawn after the stem to hide its top end at
  // 224.
  c.FillOutlined(Path::Pie(at + Vector2{0, 100}, 96, 180, 360, c.Tolerance()),
                 Paint::Linear({0, 310}, gold, {0, 150}, deep), 4.0f);
  c.FillOutlined(Path::RoundedRect({at.x - 100, 290}, {at.x + 100, 312}, 8, c.Tolerance()), gold, 4.0f);
  c.FillOutlined(Path::Star(at + Vector2{0, 220 - 210 + 40}, 34, 15, 5), Color::White(), 3.0f);
  // The list: three rows, the top one the player's, in gold.
  const std::array<Color, 3> rows{gold, Hex(0xCFC6E8), Hex(0xE2A86B)};
  for (int i = 0; i < 3; ++i) {
    // Row centres fall at 290, 198 and 106; each row is 68 tall, which leaves 24 between them.
    const float y = s.y - 110 - static_cast<float>(i) * 92;
    const float x0 = 430, x1 = s.x - 50;
    c.FillOutlined(Path::RoundedRect({x0, y - 34}, {x1, y + 34}, 18, c.Tolerance()), Hex(0x2E2148), 4.0f);
    c.FillOutlined(Path::Circle({x0 + 40, y}, 24, c.Tolerance()), rows[static_cast<std::size_t>(i)], 3.0f);
    // The bars standing for text shorten down the list: 150, 105 and 80 wide.
    c.RoundedRect({x0 + 84, y - 9}, {x0 + 84 + (i == 0 ? 150.0f : 130.0f - 25.0f * static_cast<float>(i)), y + 9}, 9,
                  WithAlpha(Color::White(), i == 0 ? 0.9f : 0.45f));
    Snail(c, {x1 - 60, y - 26}, 70, rows[static_cast<std::size_t>(i)], 1);
  }
  Sparkle(c, {at.x + 150, 330}, 20, Color::White());
  Sparkle(c, {at.x - 160, 120}, 14, Hex(0xFFE066));
}

}  // namespace

PicturePtr Backdrop() {
  // Made on the first call and shared by later ones, as are the other pictures below.
  static const PicturePtr picture = MakePicture("ad backdrop", kBackdropSize, {0.5f, 0.5f}, [](Canvas& c) {
    const Vector2 s = kBackdropSize;
    c.Rect({0, 0}, s, Paint::Linear({0, s.y}, Hex(0x2A1D44), {0, 0}, Hex(0x120C1F)));
    // The glow fades to zero alpha exactly at the circle's radius, so no edge shows against the
    // gradient.
    c.Circle({s.x * 0.5f, s.y * 0.5f}, s.y * 0.7f,
             Paint::Radial({s.x * 0.5f, s.y * 0.5f}, s.y * 0.7f, WithAlpha(Hex(0x5B3F8C), 0.55f),
                           WithAlpha(Hex(0x5B3F8C), 0)));
  });
  return picture;
}

PicturePtr Poster(int kind) {
  static const std::array<PicturePtr, kPosterCount> posters{
      MakePicture("ad poster two players", kPosterSize, {0.5f, 0.5f}, [](Canvas& c) { TwoPlayers(c, kPosterSize); }),
      MakePicture("ad poster tutorial", kPosterSize, {0.5f, 0.5f}, [](Canvas& c) { Tutorial(c, kPosterSize); }),
      MakePicture("ad poster highscores", kPosterSize, {0.5f, 0.5f}, [](Canvas& c) { Highscores(c, kPosterSize); }),
  };
  // The second remainder brings negative kinds into range: -1 gives -1, then 2, the last poster,
  // while 4 gives 1.
  const int index = ((kind % kPosterCount) + kPosterCount) % kPosterCount;
  return posters[static_cast<std::size_t>(index)];
}

PicturePtr CloseButton() {
  static const PicturePtr picture = MakePicture("ad close", {kCloseSize, kCloseSize}, {0.5f, 0.5f}, [](Canvas& c) {
    const Vector2 at{kCloseSize * 0.5f, kCloseSize * 0.5f};
    // Slightly larger than the red disc and 4 lower, so the shadow shows at the bottom and stays
    // hidden at the top.
    c.Circle(at + Vector2{0, -4}, kCloseSize * 0.44f, kShadow);
    c.FillOutlined(Path::Circle(at, kCloseSize * 0.42f, c.Tolerance()), Hex(0xE8453C), 4.0f);
    // Each arm ends about 20 units from the centre, well within the disc's radius of about 35.
    const float d = kCloseSize * 0.17f;
    const StrokeStyle cross{kCloseSize * 0.11f};
    c.Line(at + Vector2{-d, -d}, at + Vector2{d, d}, cross, Color::White());
    c.Line(at + Vector2{-d, d}, at + Vector2{d, -d}, cross, Color::White());
  });
  return picture;
}

PicturePtr CloseWait() {
  static const PicturePtr picture = MakePicture("ad close wait", {kCloseSize, kCloseSize}, {0.5f, 0.5f}, [](Canvas& c) {
    const Vector2 at{kCloseSize * 0.5f, kCloseSize * 0.5f};
    c.Circle(at, kCloseSize * 0.42f, WithAlpha(Hex(0x000000), 0.35f));
    // The outer radius equals the close button's disc, so swapping one picture for the other keeps
    // the size.
    c.Ring(at, kCloseSize * 0.34f, kCloseSize * 0.42f, WithAlpha(Color::White(), 0.35f));
  });
  return picture;
}

PicturePtr Banner() {
  static const PicturePtr picture = MakePicture("ad banner", kBannerSize, {0.5f, 0.5f}, [](Canvas& c) {
    const Vector2 s = kBannerSize;
    // The corner radius is half the inset strip's height, 24 of 48, which rounds the ends into
    // half circles.
    c.FillOutlined(Path::RoundedRect({4, 4}, s - Vector2{4, 4}, s.y * 0.5f - 4, c.Tolerance()), Hex(0x5B3F8C), 3.0f);
  });
  return picture;
}

PicturePtr TestTag() {
  static const PicturePtr picture = MakePicture("ad test tag", kTestTagSize, {0.5f, 0.5f}, [](Canvas& c) {
    const Vector2 s = kTestTagSize;
    // The inset of 4 leaves room for the outline of 3 within the picture.
    c.FillOutlined(Path::RoundedRect({4, 4}, s - Vector2{4, 4}, 10, c.Tolerance()), Hex(0xFFD65C), 3.0f);
  });
  return picture;
}

}  // namespace snail::AdArt
