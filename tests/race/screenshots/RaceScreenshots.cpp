// Plays one race in a real window and takes three screenshots of it: its start, the first lane on
// the colour wheel, and the finish. Checks a few pixels that each must show and writes
// race-start.png, race-wheel.png and race-finish.png. Usage: race_screenshots OUTPUT_DIR DATA_DIR
// Exits 77 (skipped) when there is no display or no GL ES 2.0.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/SnailColor.h"
#include "lane/SnailController.h"
#include "platform/backend/gles2/PngFile.h"
#include "platform/backend/sdl/DesktopBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "race/PlayerSlot.h"
#include "race/gameManager.h"
#include "screens/ScreenTable.h"
#include "screens/race/RaceScreenBuilder.h"

namespace snail {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSkipped = 77;

struct Rgb {
  int r, g, b;
};

struct Shot {
  std::vector<std::uint8_t> rgba;
  // Pixel (x, y) with y counted up from the bottom, as the interface places things.
  Rgb At(int x, int y) const {
    x = std::clamp(x, 0, kWidth - 1);
    y = std::clamp(kHeight - 1 - y, 0, kHeight - 1);
    const std::size_t i = (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
};

int failures = 0;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables): the program's count of failed checks
void Expect(bool ok, const std::string& what, Rgb seen) {
  std::printf("%s %s (pixel %d %d %d)\n", ok ? "ok  " : "FAIL", what.c_str(), seen.r, seen.g, seen.b);
  if (!ok) ++failures;
}
void Expect(bool ok, const std::string& what, double measured) {
  std::printf("%s %s (measured %.2f)\n", ok ? "ok  " : "FAIL", what.c_str(), measured);
  if (!ok) ++failures;
}

bool Near(Rgb seen, Color want, int tolerance) {
  return std::abs(seen.r - static_cast<int>(want.r * 255)) <= tolerance &&
         std::abs(seen.g - static_cast<int>(want.g * 255)) <= tolerance &&
         std::abs(seen.b - static_cast<int>(want.b * 255)) <= tolerance;
}
bool Dark(Rgb c) { return std::max({c.r, c.g, c.b}) < 110; }
bool Light(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
bool Greenish(Rgb c) { return c.g > c.r + 20 && c.g > c.b + 40; }
bool Bluish(Rgb c) { return c.b > c.r + 40 && c.b > 200; }

// Reads the frame back once it is drawn, before the window swaps it away.
class FrameGrabber : public EngineSystem {
 public:
  explicit FrameGrabber(Engine&) {}
  void RegisterPhases(FramePhases& phases) override {
    phases.On(FramePhase::EndOfFrame, [this] { EndFrame(); });
  }
  void EndFrame() {
    if (!armed) return;
    pixels = ReadFramebuffer(kWidth, kHeight);
    armed = false;
  }
  bool armed = false;
  std::vector<std::uint8_t> pixels;
};

class RaceShots {
 public:
  RaceShots(Engine& engine, DesktopBackend& window, std::filesystem::path out)
      : engine_(engine), window_(window), out_(std::move(out)) {}

  bool Step(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      if (!window_.Frame(DesktopBackend::kFrameTime)) return false;
    return true;
  }
  bool StepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i)
      if (!Step()) return false;
    return done();
  }
  void Touch(bool down, Vector2 at) {
    InputSystem& input = engine_.System<InputSystem>();
    input.QueueEvent(down ? InputEvent::FingerDown(0, at) : InputEvent::FingerUp(0, at));
  }
  void Tap(Vector2 at) {
    Touch(true, at);
    Step(3);
    Touch(false, at);
    Step(6);
  }
  // Draws one more frame, reads it back and writes it.
  Shot Take(const std::string& name) {
    FrameGrabber& grabber = engine_.System<FrameGrabber>();
    grabber.armed = true;
    Step();
    Shot shot{std::move(grabber.pixels)};
    if (shot.rgba.size() != static_cast<std::size_t>(kWidth) * kHeight * 4) {
      std::printf("FAIL no frame was read back for %s\n", name.c_str());
      ++failures;
      shot.rgba.assign(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
    }
    std::string error;
    if (!WritePng(out_ / name, kWidth, kHeight, shot.rgba, error)) {
      std::printf("FAIL cannot write %s: %s\n", name.c_str(), error.c_str());
      ++failures;
    }
    return shot;
  }

 private:
  Engine& engine_;
  DesktopBackend& window_;
  std::filesystem::path out_;
};

PlayerSlot& SlotOf(gameManager& race, int lane) { return *race.myPlayerSlots[static_cast<std::size_t>(lane)]; }

// Screen pixel (y up) where the main camera shows a world point.
Vector2 OnScreen(Vector3 world) { return Camera::main()->WorldToScreenPoint(world).xy(); }

void CheckStart(const Shot& s, gameManager& race) {
  const RaceLayout::ControlPlaces places = RaceLayout::PlacesFor(0, {kWidth, kHeight});
  const Color button = SnailColor::GetColor(SlotOf(race, 0).MyProfile->SnailColorIndexNumber);
  // Left of the chevron, below the highlight: the plain button colour (its gradient darkens it a little).
  const float r = places.buttonTouchRadius;
  const Rgb face =
      s.At(static_cast<int>(places.buttonUp.x - 0.5f * r), static_cast<int>(places.buttonUp.y - 0.17f * r));
  Expect(Near(face, button, 70), "start: the person's tap button shows their colour in the bottom-left corner", face);
  Expect(Bluish(s.At(kWidth / 2, kHeight - 3)), "start: the sky is at the top", s.At(kWidth / 2, kHeight - 3));
  // Down the middle column: sky, then grass above the lanes, sand, grass below.
  int grassAbove = 0, sand = 0;
  for (int y = kHeight - 1; y >= 0; --y) {
    const Rgb c = s.At(kWidth / 2 + 150, y);
    if (Near(c, {0xE9 / 255.0f, 0xC9 / 255.0f, 0x8B / 255.0f, 1}, 24)) ++sand;
    if (Greenish(c) && sand == 0) ++grassAbove;
  }
  Expect(grassAbove > 20, "start: grass or hills lie between the sky and the lanes", grassAbove);
  Expect(sand > 150, "start: the sandy lanes cross the middle", sand);
  const Vector2 snail = OnScreen(race.myPlayerSlots[0]->mySnail->transform().position());
  Expect(snail.y > kHeight * 0.4f && snail.y < kHeight * 0.9f && snail.x > 0 && snail.x < kWidth,
         "start: the first snail is in view above the middle", snail.y);
}

void CheckWheel(const Shot& s) {
  const RaceLayout::ControlPlaces places = RaceLayout::PlacesFor(0, {kWidth, kHeight});
  // The pie's slices around its centre: red, green, yellow and white among them.
  std::set<int> kinds;
  for (int k = 0; k < 48; ++k) {
    const double a = k * 2 * M_PI / 48;
    const Rgb c = s.At(static_cast<int>(places.wheelIn.x + 70 * std::cos(a)),
                       static_cast<int>(places.wheelIn.y + 70 * std::sin(a)));
    if (c.r > 200 && c.g < 110 && c.b < 110) kinds.insert(0);  // red
    if (c.g > 160 && c.r < 140 && c.b < 120) kinds.insert(1);  // green
    if (c.r > 220 && c.g > 180 && c.b < 110) kinds.insert(2);  // yellow
    if (Light(c)) kinds.insert(3);                             // white
  }
  Expect(kinds.size() >= 3, "wheel: the colour wheel shows its slices in the bottom-left corner",
         static_cast<double>(kinds.size()));
}

void CheckFinish(const Shot& s, gameManager& race) {
  // The chequer along the finish line: dark and light squares in its column.
  const Vector2 line = OnScreen(race.FinishLineObject->transform().position());
  int dark = 0, light = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int dx = -3; dx <= 3; ++dx) {
      const Rgb c = s.At(static_cast<int>(line.x) + dx, y);
      dark += Dark(c);
      light += Light(c);
    }
  Expect(line.x > 0 && line.x < kWidth, "finish: the finish line is in view", line.x);
  Expect(dark > 40 && light > 40, "finish: the finish line is chequered dark and light", std::min(dark, light));
  Expect(Greenish(s.At(20, 20)) || Greenish(s.At(kWidth / 2, 20)), "finish: grass is below the lanes",
         s.At(kWidth / 2, 20));
}

int Run(const std::filesystem::path& out, const std::filesystem::path& data) {
  if (!HasDisplay()) {
    std::printf("skipped: no display (run under scripts/with-xvfb)\n");
    return kSkipped;
  }
  std::error_code ignored;
  std::filesystem::remove_all(data, ignored);  // the same new profiles every run
  std::filesystem::create_directories(out);
  EngineOptions options;
  options.dataDir = data;
  Engine engine(options);
  RegisterScreens(engine.screens());
  PrepareRaceFromCommandLine(1);
  DesktopOptions desktop;
  desktop.width = kWidth;
  desktop.height = kHeight;
  desktop.screenshot = out / "unused.png";  // a hidden window on the fixed clock; shots taken here
  std::string error;
  std::unique_ptr<DesktopBackend> window = DesktopBackend::Open(engine, desktop, error);
  if (!window) {
    std::printf("skipped: no window: %s\n", error.c_str());
    return kSkipped;
  }
  engine.screens().LoadNow(kRaceScreen);
  auto* race = FindObjectOfType<gameManager>();
  if (!race || race->myPlayerSlots.size() != 2) {
    std::printf("FAIL the race screen has no race controller with two slots\n");
    return 1;
  }
  RaceShots shots(engine, *window, out);

  // (a) The start: the opening move is over, the buttons are up.
  if (!shots.StepUntil([] { return gameManager::HasStarted(); }, 60 * 6)) {
    std::printf("FAIL the race did not start\n");
    return 1;
  }
  shots.Step(30);
  CheckStart(shots.Take("race-start.png"), *race);

  // (b) A few taps (the first stops the colour bar), then the first lane's wheel bonus.
  const RaceLayout::ControlPlaces places = RaceLayout::PlacesFor(0, {kWidth, kHeight});
  for (int i = 0; i < 6; ++i) shots.Tap(places.buttonUp);
  SlotOf(*race, 0).WheelBonus();
  shots.Step(60);
  CheckWheel(shots.Take("race-wheel.png"));

  // (c) The finish: both snails are put near the line, the person's a little ahead; once the camera
  // has caught up, the person's snail crosses it.
  Transform& first = SlotOf(*race, 0).mySnail->transform();
  Transform& second = SlotOf(*race, 1).mySnail->transform();
  const float lineX = race->FinishLineObject->transform().position().x;
  const auto put = [](Transform& t, float x) { t.SetPosition({x, t.position().y, t.position().z}); };
  put(first, lineX - 500);
  put(second, lineX - 800);
  shots.Step(60);
  for (int i = 0; i < 60 && !gameManager::HasEnded(); ++i) {
    put(first, first.position().x + 20);
    shots.Step();
  }
  if (!gameManager::HasEnded()) {
    std::printf("FAIL the race did not end at the finish line\n");
    return 1;
  }
  shots.Step(70);  // the camera settles on the line, the points dots roll out
  CheckFinish(shots.Take("race-finish.png"), *race);

  if (failures) std::printf("%d checks failed\n", failures);
  std::printf("screenshots in %s\n", out.string().c_str());
  return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace snail

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: race_screenshots OUTPUT_DIR DATA_DIR\n");
    return 2;
  }
  return snail::Run(argv[1], argv[2]);
}
