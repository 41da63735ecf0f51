// Drawing the turn-your-phone card.
#include "art/screens/TurnPhoneArt.h"

#include <cmath>
#include <numbers>

#include "art/screens/ScreenDrawing.h"
#include "platform/render/draw/Canvas.h"
#include "platform/render/draw/Path.h"

namespace snail::TurnPhoneArt {

using namespace ScreenDrawing;

PicturePtr Backdrop() {
  static const PicturePtr picture = MakePicture("turn phone backdrop", kBackdropSize, {0.5f, 0.5f}, [](Canvas& c) {
    c.Rect({0, 0}, kBackdropSize, Paint::Linear({0, kBackdropSize.y}, Hex(0x5B3F8C), {0, 0}, Hex(0x3B2A5A)));
  });
  return picture;
}

PicturePtr Phone() {
  static const PicturePtr picture = MakePicture("turn phone", kPhoneSize, {0.5f, 0.5f}, [](Canvas& c) {
    const Vector2 mid = kPhoneSize * 0.5f;
    // The turning arrow around the phone: most of a ring, with a head at its end pointing on.
    constexpr float kFrom = 130, kTo = 400, kRadius = 104;
    c.FillOutlined(Path::RingSector(mid, kRadius - 8, kRadius + 8, kFrom, kTo, c.Tolerance()), Hex(0xFFD23F), 4.0f);
    const float end = kTo * std::numbers::pi_v<float> / 180;
    const Vector2 out{std::cos(end), std::sin(end)}, on{-out.y, out.x};
    const Vector2 at = mid + out * kRadius;
    c.FillOutlined(Path::Polygon({at + out * 22, at - out * 22, at + on * 28}), Hex(0xFFD23F), 4.0f);
    // The phone on its side, as the game wants it: body, screen and a button.
    c.FillOutlined(Path::RoundedRect(mid - Vector2{78, 44}, mid + Vector2{78, 44}, 16, c.Tolerance()), Hex(0xF4F0FA),
                   4.0f);
    c.RoundedRect(mid - Vector2{58, 32}, mid + Vector2{62, 32}, 6, Hex(0x8ED6FF));
    c.Circle(mid + Vector2{-68, 0}, 5, kInk);
  });
  return picture;
}

}  // namespace snail::TurnPhoneArt
