// A QR code picture in a real 1280 × 720 window: its screenshot reads back as the text it holds,
// at whole and fractional pixels a module, and every pixel of the card is one of its two colours.
// Needs a display (scripts/with-xvfb) and zbarimg; skips with one line without either.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/backend/sdl/DesktopBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/QrPicture.h"
#include "platform/render/Sprite.h"
#include "support/HeadlessGame.h"
#include "support/QrReader.h"
#include "support/TempDir.h"

namespace snail::test {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
// The menu frame's purple around the card, so the card's own edge shows.
constexpr Color kBackground{0.42f, 0.25f, 0.62f, 1};

struct Case {
  const char* what;
  std::string text;
  bool interface;  // on an interface camera (pixels) or a world camera
  float side;      // pixels, or world units (72 pixels each)
  Vector2 at;
};

TEST(QrPictureWindow, AScreenshotReadsBackAndTheCardHoldsOnlyItsTwoColours) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  if (!HasQrReader()) GTEST_SKIP() << "zbarimg is not installed (zbar-tools; scripts/bootstrap)";
  const Case cases[] = {
      {"an interface image, 9.46 pixels a module", "https://snail.example/?room=ACDE", true, 350, {640, 360}},
      {"a world sprite off the pixel grid, 7.8 pixels a module",
       "http://192.168.1.20:8080/?room=WXYZ",
       false,
       4,
       {-3.1f, 1.05f}},
      {"an interface image of whole modules, 3 pixels each",
       "https://games.example.org/snailrace/index.html?room=HJKM",
       true,
       0,
       {1000.5f, 200.25f}},
  };
  int screen = 50;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir shot;
    HeadlessGame game;
    DesktopOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = false;
    options.screenshot = shot.path() / "frame.png";
    options.frames = 1;
    std::string error;
    auto window = DesktopBackend::Open(game.engine(), options, error);
    ASSERT_TRUE(window) << error;

    auto code = QrCode::Encode(c.text);
    ASSERT_TRUE(code);
    const float side = c.side > 0 ? c.side : QrPicture::WholeModuleSide(*code, 130);
    const QrPictureStyle style;
    game.LoadBuiltScreen(screen++, [&] {
      GameObject& cameraObject = CreateGameObject("camera");
      cameraObject.transform().SetLocalPosition({0, 0, -10});
      Camera& camera = cameraObject.AddComponent<Camera>();
      camera.SetOrthographicSize(5);
      camera.SetInterface(c.interface);
      camera.SetBackgroundColor(kBackground);
      GameObject& qr = CreateGameObject("qr");
      qr.transform().SetLocalPosition({c.at.x, c.at.y, 0});
      PicturePtr picture = QrPicture::Make(*code, side);
      if (c.interface)
        qr.AddComponent<Image>(picture);
      else
        qr.AddComponent<Sprite>(picture);
    });
    window->Frame(1.0f / 60);
    EXPECT_EQ(ReadQrCode(options.screenshot), c.text);

    int w = 0, h = 0, n = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(stbi_load(options.screenshot.c_str(), &w, &h, &n, 4),
                                                           stbi_image_free);
    ASSERT_TRUE(pixels);
    // The card in screen pixels from the top left, a pixel in from its edges.
    const float pixelsPerUnit = c.interface ? 1 : kHeight / 10.0f;
    const float centreX = c.interface ? c.at.x : kWidth / 2.0f + c.at.x * pixelsPerUnit;
    const float centreY = kHeight - (c.interface ? c.at.y : kHeight / 2.0f + c.at.y * pixelsPerUnit);
    const float half = side * pixelsPerUnit / 2;
    int dark = 0, light = 0, other = 0;
    for (int y = static_cast<int>(std::ceil(centreY - half)) + 1; y < static_cast<int>(centreY + half) - 1; ++y)
      for (int x = static_cast<int>(std::ceil(centreX - half)) + 1; x < static_cast<int>(centreX + half) - 1; ++x) {
        const unsigned char* p =
            pixels.get() + (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        auto near = [p](Color color) {
          const float channels[3] = {color.r, color.g, color.b};
          for (int i = 0; i < 3; ++i)
            if (std::abs(static_cast<float>(p[i]) - channels[i] * 255) > 2) return false;
          return true;
        };
        (near(style.dark) ? dark : near(style.light) ? light : other) += 1;
      }
    EXPECT_EQ(other, 0) << "pixels of neither colour: a soft edge between modules (" << dark << " dark, " << light
                        << " light)";
    EXPECT_GT(dark, 0);
  }
}

}  // namespace
}  // namespace snail::test
