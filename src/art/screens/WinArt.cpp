// The win screen's pictures.
#include "art/screens/WinArt.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "art/screens/ScreenDrawing.h"

namespace snail::WinArt {

using namespace ScreenDrawing;

namespace {
constexpr float kTau = 6.2831853f;
// A fixed scatter, so every run shows the same confetti.
float Hash(std::uint32_t n) {
  // Unsigned arithmetic wraps on overflow, so the mixing is well defined for any n and gives the
  // same number on every run.
  n = (n ^ 61u) ^ (n >> 16);
  n *= 9u;
  n ^= n >> 4;
  n *= 0x27d4eb2du;
  n ^= n >> 15;
  // The remainder leaves ten thousand steps from 0 to 0.9999; 1 is never returned.
  return static_cast<float>(n % 10000u) / 10000.0f;
}
}  // namespace

PicturePtr Podium() {
  static const PicturePtr picture = MakePicture("podium", kPodiumSize, {0.5f, 1.0f}, [](Canvas& c) {
    const Vector2 s = kPodiumSize;
    Card(c, {10, 10}, {s.x - 10, s.y - 30}, 18, Hex(0xFFD65C), Hex(0xE9A23B));
    // Drawn after the card so that it covers the card's edge: the card ends at y 140 and this slab
    // runs from 126 to 164, an overlap of 14.
    c.FillOutlined(Path::RoundedRect({0, s.y - 44}, {s.x, s.y - 6}, 14, c.Tolerance()), Hex(0xFFE38A), 4.0f);
    c.FillOutlined(Path::Star({s.x * 0.5f, s.y * 0.26f}, 26, 11, 5), Color::White(), 3.0f);
  });
  return picture;
}

ClipAssetPtr Glow() {
  static const ClipAssetPtr asset = PhaseClip("winner glow", {kGlowSize, kGlowSize}, 24, 12.0f, [](Canvas& c, float t) {
    const Vector2 at{kGlowSize * 0.5f, kGlowSize * 0.5f};
    const float r = kGlowSize * 0.5f;
    c.Circle(at, r * 0.7f, Paint::Radial(at, r * 0.7f, WithAlpha(Hex(0xFFF3B0), 0.6f), WithAlpha(Hex(0xFFF3B0), 0)));
    constexpr int kRays = 12;
    // With 12 rays the spacing is 30 degrees, and t rising by 1 turns them by exactly that. As the
    // rays are alike, the picture then matches its start and the loop has no jump. Another ray
    // count keeps this only if it stays in this formula.
    const float turn = t * 360.0f / kRays;
    for (int i = 0; i < kRays; ++i) {
      const float a = turn + static_cast<float>(i) * 360.0f / kRays;
      c.Pie(at, r, a, a + 11, WithAlpha(Hex(0xFFE9A0), 0.16f));
    }
  });
  return asset;
}

ClipAssetPtr Confetti(const std::array<Color, 8>& palette) {
  // The static is set up by the first call, so that call's palette colours the clip for every
  // later caller. The lambda keeps its own copy and does not depend on the caller's array.
  static const ClipAssetPtr asset = PhaseClip("confetti", kConfettiSize, 40, 20.0f, [palette](Canvas& c, float t) {
    const Vector2 s = kConfettiSize;
    constexpr int kPieces = 90;
    for (int i = 0; i < kPieces; ++i) {
      const auto n = static_cast<std::uint32_t>(i);
      // Each piece takes three seeds of its own for place, speed and starting height: 1, 2, 3 for
      // the first piece, 4, 5, 6 for the next.
      const float x0 = Hash(n * 3 + 1) * s.x;
      // Speed only chooses between one and two falls per loop; a hash above 0.5 lifts it over 0.8
      // and gives two.
      const float speed = 0.6f + 0.4f * Hash(n * 3 + 2);
      // Each piece falls once per loop (or a whole number of times), so the loop has no seam.
      const float fall = std::fmod(Hash(n * 3 + 3) + t * (speed > 0.8f ? 2.0f : 1.0f), 1.0f);
      // y runs from 740 to −20. A piece reaches at most 10 units from its middle, so its jump back
      // to the start happens outside the view.
      const float y = s.y + 20 - fall * (s.y + 40);
      const float x = x0 + 18 * std::sin((fall * 3 + Hash(n)) * kTau);
      const Color color = palette[static_cast<std::size_t>(i) % palette.size()];
      c.Save();
      c.Translate({x, y});
      c.Rotate(fall * 720 + 90 * Hash(n * 7));
      // Folding the cosine to 0 … 1 makes the piece seem to tumble: its height goes from 12 units
      // down to 2, never to nothing.
      const float flip = std::abs(std::cos((fall * 4 + Hash(n * 5)) * kTau));
      c.Rect({-8, -5 * flip - 1}, {8, 5 * flip + 1}, color);
      c.Restore();
    }
  });
  return asset;
}

PicturePtr RingBack() {
  static const PicturePtr picture = MakePicture("countdown back", {kRingSize, kRingSize}, {0.5f, 0.5f}, [](Canvas& c) {
    const Vector2 at{kRingSize * 0.5f, kRingSize * 0.5f};
    c.Circle(at + Vector2{0, -4}, kRingSize * 0.46f, kShadow);
    c.FillOutlined(Path::Circle(at, kRingSize * 0.44f, c.Tolerance()), Hex(0x2E2148), 3.0f);
    c.Ring(at, kRingSize * 0.3f, kRingSize * 0.4f, WithAlpha(Color::White(), 0.15f));
  });
  return picture;
}

PicturePtr Ring() {
  static const PicturePtr picture = MakePicture("countdown ring", {kRingSize, kRingSize}, {0.5f, 0.5f}, [](Canvas& c) {
    const Vector2 at{kRingSize * 0.5f, kRingSize * 0.5f};
    // These radii must match the faint track in RingBack, or the filled part will not lie over it.
    c.Ring(at, kRingSize * 0.3f, kRingSize * 0.4f, Hex(0x7BE3A6));
  });
  return picture;
}

PicturePtr LoserCard() {
  static const PicturePtr picture = MakePicture("loser card", kLoserCardSize, {0.5f, 0.5f}, [](Canvas& c) {
    Card(c, {8, 8}, kLoserCardSize - Vector2{8, 8}, 28, Hex(0x7A5DB4), Hex(0x5A3F92));
  });
  return picture;
}

}  // namespace snail::WinArt
