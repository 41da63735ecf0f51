// The versus screens' pictures.
#include "art/screens/VersusArt.h"

#include <memory>
#include <vector>

#include "art/screens/ScreenDrawing.h"

namespace snail::VersusArt {

using namespace ScreenDrawing;

namespace {
// Makes a new picture on each call, so the callers below keep the result in a static. The lambda
// copies the three colours because they are parameters that end with this call.
PicturePtr CardOf(const char* name, Color top, Color bottom, Color window) {
  return MakePicture(name, kCardSize, {0.5f, 0.5f}, [=](Canvas& c) {
    const Vector2 s = kCardSize;
    Card(c, {8, 8}, s - Vector2{8, 8}, 34, top, bottom);
    // The snail's window: a lighter oval where the snail stands.
    c.Ellipse({s.x * 0.5f, s.y * 0.7f}, {s.x * 0.38f, s.y * 0.2f}, window);
    // The snail's ground shadow: its centre at 0.56 of the height sits just above the window's
    // lower edge, at 0.7 - 0.2 = 0.5.
    c.Ellipse({s.x * 0.5f, s.y * 0.56f}, {s.x * 0.3f, s.y * 0.035f}, WithAlpha(kInk, 0.25f));
  });
}
}  // namespace

PicturePtr PlayerCard() {
  static const PicturePtr picture =
      CardOf("versus card", Hex(0x8F6CCB), Hex(0x6A4CA6), WithAlpha(Hex(0xD9CCF5), 0.35f));
  return picture;
}

PicturePtr ComputerCard() {
  static const PicturePtr picture =
      CardOf("computer card", Hex(0x4A4A4A), Hex(0x1E1E1E), WithAlpha(Hex(0x9A9A9A), 0.25f));
  return picture;
}

// Both clips are built on the first call, whichever direction is asked for. Negative gives the
// left one, zero and above the right one.
ClipAssetPtr Arrow(int direction) {
  static const ClipAssetPtr assets[2] = {
      [] {
        std::vector<PicturePtr> frames;
        for (int f = 0; f < 3; ++f)
          frames.push_back(MakePicture("arrow left", kArrowSize, {0.5f, 0.5f}, [f](Canvas& c) {
            c.Save();
            // Frame 1 is the white arrow at rest. Frames 2 and 3 are alike, greyer and 3 units
            // lower, so the arrow looks pressed.
            if (f > 0) c.Translate({0, -3});
            Triangle(c, kArrowSize, -1, f == 0 ? Color::White() : Hex(0xE0E0E0));
            c.Restore();
          }));
        return std::make_shared<ClipAsset>("arrow left", 30.0f, std::move(frames));
      }(),
      [] {
        std::vector<PicturePtr> frames;
        for (int f = 0; f < 3; ++f)
          frames.push_back(MakePicture("arrow right", kArrowSize, {0.5f, 0.5f}, [f](Canvas& c) {
            c.Save();
            if (f > 0) c.Translate({0, -3});
            Triangle(c, kArrowSize, 1, f == 0 ? Color::White() : Hex(0xE0E0E0));
            c.Restore();
          }));
        return std::make_shared<ClipAsset>("arrow right", 30.0f, std::move(frames));
      }(),
  };
  return assets[direction < 0 ? 0 : 1];
}

PicturePtr Emblem() {
  static const PicturePtr picture = MakePicture("vs emblem", {kEmblemSize, kEmblemSize}, {0.5f, 0.5f}, [](Canvas& c) {
    const Vector2 at{kEmblemSize * 0.5f, kEmblemSize * 0.5f};
    const float r = kEmblemSize * 0.46f;
    // The shadow is the same star moved right and down, and must be filled first to lie under the
    // face.
    c.Fill(Path::Star(at + Vector2{4, -6}, r, r * 0.72f, 14), kShadow);
    c.FillOutlined(Path::Star(at, r, r * 0.72f, 14), Paint::Radial(at, r, Hex(0xFFE066), Hex(0xFF8A3D)), 5.0f);
    // At 0.58 of the radius the pale disc stays inside the notches between the points, which reach
    // in to 0.72.
    c.Circle(at, r * 0.58f, WithAlpha(Color::White(), 0.2f));
  });
  return picture;
}

}  // namespace snail::VersusArt
