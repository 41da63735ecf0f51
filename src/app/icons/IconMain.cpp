// snail-icons: draws the web app's icons with the game's own art (a helmeted snail on the menus'
// purple) through the desktop renderer, offscreen, and writes them as PNG files for the page's
// manifest: `snail-icons OUTDIR` writes OUTDIR/icon-192.png and OUTDIR/icon-512.png;
// `snail-icons OUTDIR SIZE...` writes OUTDIR/icon-SIZE.png in the sizes given (the packages' hicolor set).
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "art/screens/ScreenDrawing.h"
#include "common/SnailColor.h"
#include "platform/anim/Clip.h"
#include "platform/backend/sdl/DesktopBackend.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/text/NumberFormat.h"
#include "screens/GameLaunch.h"
#include "screens/kit/SnailFigure.h"

namespace snail {
namespace {

constexpr int kSizes[] = {192, 512};
// The view is this many world units across; the snail fills most of it, inside the round safe
// zone a phone may cut a maskable icon to.
constexpr float kView = 720;
constexpr float kSnailScale = 2.7f;
constexpr Vector2 kSnailAt{-10, 10};

void BuildIcon() {
  GameObject& cameraObject = CreateGameObject("MainCamera");
  cameraObject.SetTag(Camera::kMainCameraTag);
  cameraObject.transform().SetPosition({0, 0, -10});
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.SetOrthographicSize(kView / 2);
  camera.SetBackgroundColor(ScreenDrawing::Hex(0x3B2A5A));
  GameObject& root = CreateGameObject("Icon");
  SnailFigure figure = AddSnailFigure("Snail", root.transform(), kSnailAt, kSnailScale, 0);
  if (figure.helmet) figure.helmet->SetColor(SnailColor::GetColor(SnailColorType::Orange));
}

// The icon is a screen of its own, in the one place of the game's splash screen (which needs nothing
// prepared before it loads).
constexpr int kIconScreen = kSplashScreen;

int DrawIcon(const std::filesystem::path& file, int size) {
  LaunchOptions options;
  options.engine.echoLog = false;
  options.screens = [](ScreenManager& screens) { screens.Register(kIconScreen, "Icon", BuildIcon); };
  GameLaunch launch(options);
  DesktopOptions desktop;
  desktop.width = desktop.height = size;
  desktop.screenshot = file;
  desktop.frames = 2;
  std::string error;
  std::unique_ptr<DesktopBackend> window = DesktopBackend::Open(launch.engine(), desktop, error);
  if (!window) {
    std::fprintf(stderr, "snail-icons: cannot draw: %s\n", error.c_str());
    return 1;
  }
  launch.Start({.number = kIconScreen});
  return window->Run();
}

}  // namespace
}  // namespace snail

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: snail-icons OUTDIR [SIZE...]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::vector<int> sizes(std::begin(snail::kSizes), std::end(snail::kSizes));
  if (argc > 2) sizes.clear();
  for (int i = 2; i < argc; ++i) {
    std::optional<int> size = snail::numfmt::ParseInt(argv[i]);
    if (!size || *size < 16 || *size > 1024) {
      std::fprintf(stderr, "snail-icons: a size is a whole number of pixels from 16 to 1024, not \"%s\"\n", argv[i]);
      return 2;
    }
    sizes.push_back(*size);
  }
  std::filesystem::create_directories(out);
  for (int size : sizes)
    if (int code = snail::DrawIcon(out / ("icon-" + std::to_string(size) + ".png"), size); code != 0) return code;
  return 0;
}
