// The new profile screen's pictures and clips.
#include "art/screens/ProfileArt.h"

#include <cmath>
#include <memory>
#include <vector>

#include "art/screens/ScreenDrawing.h"

namespace snail::ProfileArt {

using namespace ScreenDrawing;

namespace {
// Draws the profile screen's panel, fields and buttons, and the clips that animate them. `PanelAt`
// and `Field` hold the drawing that several pictures share, so the still panel and its opening, or
// the small and the big name field, cannot drift apart. Clips are built either through
// `PhaseClip`, which hands the callback a phase, or by a loop that works out the values of each
// frame and stores them in its own callback. The results live in function-local statics, so the
// first call does the building and later calls return the same object. Sequences name frames by
// number from 1, so the order in which frames are added matters.
constexpr float kTau = 6.2831853f;
const Color kPanelTop = Hex(0x9877D6);
const Color kPanelBottom = Hex(0x6C4DAA);

// Scales about the panel's middle rather than its corner: a point p lands on offset + s/2 + scale
// × (p − s/2). At scale 0.85 the card's left edge moves from 10 to 68.5. Save and Restore keep the
// change from leaking into the caller's later drawing.
void PanelAt(Canvas& c, Vector2 offset, float scale) {
  const Vector2 s = kPanelSize;
  c.Save();
  c.Translate(offset + s * 0.5f);
  c.Scale(scale);
  c.Translate(s * -0.5f);
  Card(c, {10, 10}, s - Vector2{10, 10}, 40, kPanelTop, kPanelBottom);
  c.Restore();
}

void Field(Canvas& c, Vector2 size, float glow) {
  // The halo fills the whole size while the field is inset by 6, so only a 6-unit rim of it shows.
  // At a glow of 0 it is skipped altogether.
  if (glow > 0) c.RoundedRect({0, 0}, size, size.y * 0.45f, WithAlpha(Hex(0xFFE066), 0.6f * glow));
  c.FillOutlined(Path::RoundedRect({6, 6}, size - Vector2{6, 6}, size.y * 0.38f, c.Tolerance()),
                 Paint::Linear({0, size.y}, Hex(0xFFFFFF), {0, 0}, Hex(0xE6DDF7)), 4.0f);
  // Stays in the lower third of the field, a faint shade from y 12 to 25.6 when the field is 80
  // high.
  c.RoundedRect({14, 12}, {size.x - 14, size.y * 0.32f}, size.y * 0.12f, WithAlpha(Hex(0x6C4DAA), 0.12f));
}
}  // namespace

PicturePtr Panel() {
  static const PicturePtr picture = MakePicture("profile panel", kPanelSize, {0.5f, 0.5f}, [](Canvas& c) {
    PanelAt(c, {0, 0}, 1);
  });
  return picture;
}

ClipAssetPtr Opening() {
  // The clip's canvas is 1.2 times the panel, 960 × 576, which leaves room for the overshoot. The
  // shift by a tenth of the panel, 80 and 48 units, puts the panel back in the middle of it.
  static const ClipAssetPtr asset = PhaseClip("profile opening", kPanelSize * 1.2f, 15, 30.0f, [](Canvas& c, float t) {
    // `PhaseClip` never reaches phase 1: the last of 15 frames has 14/15. The factor 15/14
    // stretches that to 1, so the opening ends on the finished ease.
    const float eased = Overshoot(t * 15.0f / 14.0f);
    c.Translate(kPanelSize * 0.1f);
    // At 0 the panel is 420 units low and at 85% size, at 1 it stands as in `Panel`. While the
    // ease is past 1 it is slightly too high and too large, then settles back.
    PanelAt(c, {0, (1 - eased) * -420}, 0.85f + 0.15f * eased);
  });
  return asset;
}

ClipAssetPtr ColorStrip(const std::array<Color, kStripColors>& palette) {
  // Only the first call's palette is used; later calls return the same clip whatever they pass.
  // The reference is read while this lambda runs at once, and the frames' callbacks take their own
  // copy because they outlive the argument.
  static const ClipAssetPtr asset = [&palette] {
    std::vector<PicturePtr> frames;
    for (int chosen = 0; chosen < kStripColors; ++chosen)
      frames.push_back(MakePicture("colour strip", kStripSize, {0.5f, 0.5f}, [chosen, palette](Canvas& c) {
        const Vector2 s = kStripSize;
        c.FillOutlined(Path::RoundedRect({4, 10}, {s.x - 4, s.y - 10}, 22, c.Tolerance()), Hex(0x4B3378), 3.0f);
        for (int i = 0; i < kStripColors; ++i) {
          // Dots come from `StripDotX`, so they run from 20 to 260 on the 280-unit strip, about
          // 34.3 apart. Code that places something over a dot should use the same function.
          const Vector2 at{s.x * 0.5f + StripDotX(i), s.y * 0.5f + (i == chosen ? 3.0f : 0.0f)};
          const float r = i == chosen ? 17.0f : 12.0f;
          // The white disc is 6 units larger than the dot and drawn under it, which leaves a ring.
          if (i == chosen) c.Circle(at, r + 6, Color::White());
          c.FillOutlined(Path::Circle(at, r, c.Tolerance()), palette[static_cast<std::size_t>(i)], 2.5f);
        }
      }));
    return std::make_shared<ClipAsset>("colour strip", 30.0f, std::move(frames));
  }();
  return asset;
}

PicturePtr ColorArrow(int direction) {
  static const PicturePtr pictures[2] = {
      MakePicture("colour left", kTriangleSize, {0.5f, 0.5f},
                  [](Canvas& c) { Triangle(c, kTriangleSize, -1, Color::White()); }),
      MakePicture("colour right", kTriangleSize, {0.5f, 0.5f},
                  [](Canvas& c) { Triangle(c, kTriangleSize, 1, Color::White()); }),
  };
  // Zero counts as right, as does any positive value.
  return pictures[direction < 0 ? 0 : 1];
}

PicturePtr Veil() {
  static const PicturePtr picture = MakePicture("veil", {kVeilSize, kVeilSize}, {0.5f, 0.5f}, [](Canvas& c) {
    c.Rect({0, 0}, {kVeilSize, kVeilSize}, Color::White());
  });
  return picture;
}

PicturePtr NameField() {
  static const PicturePtr picture =
      MakePicture("name field", kFieldSize, {0.5f, 0.5f}, [](Canvas& c) { Field(c, kFieldSize, 0); });
  return picture;
}

ClipAssetPtr NamePanel() {
  static const ClipAssetPtr asset = [] {
    const Vector2 s = kNamePanelSize;
    auto panel = [s](Canvas& c, float scale, float glow) {
      // Frame 15 has shrunk to scale 0 and stays empty; leaving early also avoids drawing through
      // a transform that collapses everything to a point.
      if (scale <= 0.01f) return;
      c.Save();
      c.Translate(s * 0.5f);
      c.Scale(scale);
      c.Translate(s * -0.5f);
      Card(c, {10, 10}, s - Vector2{10, 10}, 36, Hex(0xFFB347), Hex(0xF07C2B));
      if (glow > 0) c.RoundedRect({22, 22}, s - Vector2{22, 22}, 28, WithAlpha(Hex(0xFFF3B0), 0.25f * glow));
      c.Restore();
    };
    std::vector<PicturePtr> frames;
    for (int f = 1; f <= 16; ++f) {
      float scale = 1;
      // Frames 1 to 8 grow from 0.3 along the overshoot, and frames 9 to 15 shrink evenly from 6/7
      // to 0. Frame 16 matches neither branch and keeps the full scale.
      if (f <= 8)
        scale = 0.3f + 0.7f * Overshoot(static_cast<float>(f) / 8.0f);
      else if (f <= 15)
        scale = 1.0f - static_cast<float>(f - 8) / 7.0f;
      const float glow = f == 16 ? 1.0f : 0.0f;
      frames.push_back(MakePicture("name panel " + std::to_string(f), s, {0.5f, 0.5f},
                                   [panel, scale, glow](Canvas& c) { panel(c, scale, glow); }));
    }
    // Frame 16 belongs to neither sequence, so it has to be shown by its number.
    return std::make_shared<ClipAsset>("name panel", 30.0f, std::move(frames),
                                       std::vector<ClipSequence>{{"open", 1, 8}, {"closed", 9, 15}});
  }();
  return asset;
}

PicturePtr BigNameField() {
  static const PicturePtr picture =
      MakePicture("big name field", kBigFieldSize, {0.5f, 0.5f}, [](Canvas& c) { Field(c, kBigFieldSize, 0.6f); });
  return picture;
}

PicturePtr CloseButton() {
  static const PicturePtr picture = MakePicture("close button", {kCloseSize, kCloseSize}, {0.5f, 0.5f}, [](Canvas& c) {
    const Vector2 at{kCloseSize * 0.5f, kCloseSize * 0.5f};
    c.Circle(at + Vector2{0, -4}, kCloseSize * 0.42f, kShadow);
    c.FillOutlined(Path::Circle(at, kCloseSize * 0.42f, c.Tolerance()), Hex(0xD9534F), 3.5f);
    const float d = kCloseSize * 0.16f;
    // The sign flips the slope, giving the cross its two diagonals. The ink is 4 units wider than
    // the white, so 2 show on either side.
    for (float sign : {1.0f, -1.0f}) {
      c.Line(at + Vector2{-d, -d * sign}, at + Vector2{d, d * sign}, StrokeStyle{11}, kInk);
      c.Line(at + Vector2{-d, -d * sign}, at + Vector2{d, d * sign}, StrokeStyle{7}, Color::White());
    }
  });
  return picture;
}

ClipAssetPtr LightLoop() {
  static const ClipAssetPtr asset = [] {
    const Vector2 s = kLightSize;
    std::vector<PicturePtr> frames;
    // 1 … 8: a soft light that runs along the card's top edge.
    for (int f = 0; f < 8; ++f) {
      // The light's middle runs from 78 to 702 on the 780-unit strip, with both ends included.
      const float x = s.x * (0.1f + 0.8f * static_cast<float>(f) / 7.0f);
      frames.push_back(MakePicture("light " + std::to_string(f + 1), s, {0.5f, 0.5f}, [s, x](Canvas& c) {
        c.Ellipse({x, s.y - 14}, {60, 6}, WithAlpha(Color::White(), 0.35f));
      }));
    }
    // 9 … 24: the laser beam sweeps from the top to the bottom of the card, leaving a glow.
    for (int f = 0; f < 16; ++f) {
      // Dividing by 15 makes the first laser frame start at the very top and the sixteenth end at
      // 0.
      const float y = s.y * (1 - static_cast<float>(f) / 15.0f);
      frames.push_back(MakePicture("laser " + std::to_string(f + 1), s, {0.5f, 0.5f}, [s, y](Canvas& c) {
        // The tint covers what the beam has already passed, the part above it. The beam itself is
        // stacked from a wide faint halo, 28 units high, to a bright core of 4, so the order must
        // stay from wide to narrow.
        c.Rect({12, y}, {s.x - 12, s.y - 12}, WithAlpha(Hex(0xFF5A7A), 0.12f));
        c.RoundedRect({4, y - 14}, {s.x - 4, y + 14}, 14, WithAlpha(Hex(0xFF2D55), 0.35f));
        c.RoundedRect({8, y - 5}, {s.x - 8, y + 5}, 5, Hex(0xFF4D6D));
        c.RoundedRect({16, y - 2}, {s.x - 16, y + 2}, 2, Hex(0xFFE0E6));
      }));
    }
    // "laser" starts at 9 because the eight shimmer frames were added first; changing either
    // loop's count shifts these ranges.
    return std::make_shared<ClipAsset>("light strip", 20.0f, std::move(frames),
                                       std::vector<ClipSequence>{{"Default", 1, 8}, {"laser", 9, 24}});
  }();
  return asset;
}

ClipAssetPtr DeleteButton() {
  static const ClipAssetPtr asset = [] {
    const Vector2 s{kDeleteSize, kDeleteSize};
    std::vector<PicturePtr> frames;
    for (int f = 1; f <= 24; ++f) {
      // Steps of 1.9 radians are over a quarter turn, so the shake jumps from side to side within
      // 3 units. The glow's 0.8 gives a slower pulse of about eight frames. Frame 2 is already 1.8
      // units to the left at almost full glow.
      const float shake = f == 1 ? 0.0f : std::sin(static_cast<float>(f) * 1.9f) * 3.0f;
      const float glow = f == 1 ? 0.0f : 0.5f + 0.5f * std::sin(static_cast<float>(f) * 0.8f);
      frames.push_back(MakePicture("discard " + std::to_string(f), s, {0.5f, 0.5f}, [s, shake, glow](Canvas& c) {
        const Vector2 at = s * 0.5f + Vector2{shake, 0};
        if (glow > 0) c.Circle(at, s.x * 0.48f, WithAlpha(Hex(0xFF4D6D), 0.45f * glow));
        c.Circle(at + Vector2{0, -4}, s.x * 0.4f, kShadow);
        c.FillOutlined(Path::Circle(at, s.x * 0.4f, c.Tolerance()), Hex(0xE0457B), 3.5f);
        // A bin: lid, body and two grooves.
        c.FillOutlined(Path::RoundedRect(at + Vector2{-13, -17}, at + Vector2{13, 10}, 4, c.Tolerance()),
                       Color::White(), 2.5f);
        c.FillOutlined(Path::RoundedRect(at + Vector2{-17, 12}, at + Vector2{17, 17}, 2, c.Tolerance()), Color::White(),
                       2.5f);
        // The grooves take the button's own colour, so they look cut through the bin; a new button
        // colour has to be changed here too.
        c.Line(at + Vector2{-5, -12}, at + Vector2{-5, 5}, StrokeStyle{3}, Hex(0xE0457B));
        c.Line(at + Vector2{5, -12}, at + Vector2{5, 5}, StrokeStyle{3}, Hex(0xE0457B));
      }));
    }
    return std::make_shared<ClipAsset>("discard button", 30.0f, std::move(frames));
  }();
  return asset;
}

ClipAssetPtr Glow() {
  static const ClipAssetPtr asset = PhaseClip("snail glow", {kGlowSize, kGlowSize}, 16, 10.0f, [](Canvas& c, float t) {
    // The sine completes one turn over the 16 phases, so the last frame leads back into the first
    // without a jump. The radius moves between 121.6 and 147.2, below the 160 at which the circle
    // would touch the edge.
    const float r = kGlowSize * (0.42f + 0.04f * std::sin(t * kTau));
    const Vector2 at{kGlowSize * 0.5f, kGlowSize * 0.5f};
    // The gradient ends at the circle's own radius with alpha 0, so the glow has no visible
    // border.
    c.Circle(at, r, Paint::Radial(at, r, WithAlpha(Hex(0xFFF3B0), 0.55f), WithAlpha(Hex(0xFFF3B0), 0)));
  });
  return asset;
}

}  // namespace snail::ProfileArt
