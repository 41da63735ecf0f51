// The desktop window in a test: closing it ends the loop cleanly, the screen keyboard shows over
// the game, the camera draws where it says, each picture is shown once and whole. Needs a display: scripts/test runs
// the tests under Xvfb (scripts/with-xvfb); without one they skip.
#include <GLES2/gl2.h>
#include <SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/backend/gles2/GlGraphics.h"
#include "platform/backend/gles2/PngFile.h"
#include "platform/backend/sdl/DesktopBackend.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/input/ScreenKeyboard.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/draw/Canvas.h"
#include "support/HeadlessGame.h"
#include "support/TempDir.h"

namespace snail::test {
namespace {

// A 320 × 240 window; its first frame is saved as a screenshot, as `--screenshot` does.
class DesktopWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HasDisplay()) GTEST_SKIP() << "no display";
    DesktopOptions options;
    options.width = 320;
    options.height = 240;
    options.vsync = false;
    options.screenshot = shot.path() / "frame.png";
    options.frames = 1;
    std::string error;
    window = DesktopBackend::Open(game.engine(), options, error);
    ASSERT_TRUE(window) << error;
  }

  // Draws the frame and reads the screenshot back.
  void DrawFrame() {
    window->Frame(1.0f / 60);
    int w = 0, h = 0, n = 0;
    pixels.reset(stbi_load((shot.path() / "frame.png").c_str(), &w, &h, &n, 4));
    ASSERT_TRUE(pixels);
    ASSERT_EQ(w, 320);
    ASSERT_EQ(h, 240);
  }
  // Pixel (x, y from the top left), RGBA.
  std::array<int, 4> Pixel(int x, int y) const {
    const unsigned char* p = pixels.get() + (static_cast<std::size_t>(y) * 320 + static_cast<std::size_t>(x)) * 4;
    return {p[0], p[1], p[2], p[3]};
  }

  // A camera that shows 10 units from bottom to top (24 pixels a unit), cleared to blue.
  static void AddCamera() {
    GameObject& camera = CreateGameObject("camera");
    camera.transform().SetLocalPosition({0, 0, -10});
    Camera& cam = camera.AddComponent<Camera>();
    cam.SetOrthographicSize(5);
    cam.SetBackgroundColor(Color(0, 0, 1));
  }
  // A sprite of a 2 × 2 unit square of one colour, centred on its object at `at`.
  static void AddSquare(const char* name, Color color, Vector3 at) {
    auto square = std::make_shared<Picture>(Picture{name, {2, 2}, {0.5f, 0.5f}, [color](Canvas& c) {
                                                      c.Rect({0, 0}, {2, 2}, color);
                                                    }});
    GameObject& object = CreateGameObject(name);
    object.transform().SetLocalPosition(at);
    object.AddComponent<Sprite>(square);
  }

  TempDir shot;
  HeadlessGame game;
  std::unique_ptr<DesktopBackend> window;
  std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
};

TEST_F(DesktopWindow, ClosingTheWindowEndsTheLoopAndTheEngineRunsOnWithoutIt) {
  game.LoadBuiltScreen(50, [] { CreateGameObject("camera").AddComponent<Camera>(); });
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(window->Frame(1.0f / 60));
  EXPECT_EQ(window->Run(), 0) << "a closed window stays closed";
  window.reset();
  game.Step(3);  // drawing into nothing now
  EXPECT_TRUE(game.log().errors().empty());
}

TEST_F(DesktopWindow, ACameraClearsToItsBackgroundAndDrawsASpriteWhereItsWorldIs) {
  game.LoadBuiltScreen(50, [] {
    AddCamera();
    AddSquare("sprite", Color(1, 0, 0), {3, 0, 0});
  });
  DrawFrame();
  // 240 pixels show 10 units: 24 pixels a unit; x = 3 is 72 pixels right of the middle.
  auto inside = Pixel(160 + 72, 120);
  EXPECT_GT(inside[0], 240);
  EXPECT_LT(inside[2], 15);
  auto outside = Pixel(160 + 72 + 40, 120);
  EXPECT_LT(outside[0], 15);
  EXPECT_GT(outside[2], 240);
}

TEST_F(DesktopWindow, KeptTessellationsFollowTheirMeshAndASpriteAtTheViewsEdgeIsDrawn) {
  MeshFilter* filter = nullptr;
  MeshRenderer* renderer = nullptr;
  game.LoadBuiltScreen(50, [&] {
    AddCamera();
    // The view is ±6.67 units wide: this one sticks out over its left edge by a unit.
    AddSquare("edge", Color(0, 1, 0), {-6.67f, 0, 0});
    GameObject& mesh = CreateGameObject("mesh");
    filter = &mesh.AddComponent<MeshFilter>();
    filter->mesh().SetVertices({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
    filter->mesh().SetTriangles({0, 1, 2, 0, 2, 3}, 0);
    renderer = &mesh.AddComponent<MeshRenderer>(std::vector<Material>{Material{"red", Color(1, 0, 0)}});
  });
  DrawFrame();
  EXPECT_GT(Pixel(5, 120)[1], 240) << "the part of the sprite inside the view";
  EXPECT_GT(Pixel(160 + 24, 120 - 24)[0], 240) << "the mesh, red";
  renderer->SetMaterials({Material{"yellow", Color(1, 1, 0)}});
  DrawFrame();
  EXPECT_GT(Pixel(160 + 24, 120 - 24)[1], 240) << "its new colour";
  filter->mesh().SetVertices({{0, 0, 0}, {2, 0, 0}, {2, -2, 0}, {0, -2, 0}});
  DrawFrame();
  EXPECT_LT(Pixel(160 + 24, 120 - 24)[0], 15) << "moved away from where it was";
  EXPECT_GT(Pixel(160 + 24, 120 + 24)[0], 240) << "to where it is now";
}

TEST_F(DesktopWindow, ASecondAfterAScreenLoadTheDebugLogSaysWhatTheDrawingHolds) {
  game.LoadBuiltScreen(50, [] { CreateGameObject("camera").AddComponent<Camera>(); });
  for (int i = 0; i < 59; ++i) window->Frame(1.0f / 60);
  EXPECT_FALSE(game.log().HasPart("Memory on screen"));
  for (int i = 0; i < 5; ++i) window->Frame(1.0f / 60);
  int reports = 0;  // one line, not one a frame
  for (const std::string& text : game.log().texts())
    if (text.starts_with("Memory on screen 50: heap in use ")) ++reports;
  EXPECT_EQ(reports, 1);
  EXPECT_TRUE(game.log().HasPart("renderer's kept tessellations"));
}

TEST_F(DesktopWindow, TheScreenKeyboardShowsItsPlaceholderOverTheGame) {
  game.LoadBuiltScreen(50,
                       [] { CreateGameObject("camera").AddComponent<Camera>().SetBackgroundColor(Color(0, 1, 0)); });
  ScreenKeyboardOptions options;
  options.placeholder = "Your name";
  ScreenKeyboard::Open("", options);
  DrawFrame();
  // The overlay's white field sits across the bottom; the game shows above it.
  auto field = Pixel(160, 240 - 30);
  EXPECT_GT(field[0], 240);
  EXPECT_GT(field[2], 240);
  auto game_ = Pixel(160, 20);
  EXPECT_LT(game_[0], 15);
  EXPECT_GT(game_[1], 240);
  // Placeholder letters: greyish pixels in the field's row band.
  int letters = 0;
  for (int x = 20; x < 200; ++x)
    for (int y = 240 - 40; y < 240 - 20; ++y) letters += Pixel(x, y)[0] < 200;
  EXPECT_GT(letters, 20);
}

// llvmpipe's thread count: three where the user set none (on a machine of more cores), the user's
// own count otherwise.
TEST(DesktopWindowThreads, TheSoftwareRendererGetsThreeThreadsUnlessTheUserChoseACount) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  const std::optional<std::string> threeOrNone =
      std::thread::hardware_concurrency() > 3 ? std::optional<std::string>("3") : std::nullopt;
  const std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> cases = {
      {std::nullopt, threeOrNone}, {"7", "7"}};
  for (const auto& [chosen, expected] : cases) {
    if (chosen)
      setenv("LP_NUM_THREADS", chosen->c_str(), 1);
    else
      unsetenv("LP_NUM_THREADS");
    WindowOptions options;
    options.width = 64;
    options.height = 64;
    options.hidden = true;
    std::string error;
    ASSERT_TRUE(SdlWindow::Open(options, error)) << error;
    const char* now = std::getenv("LP_NUM_THREADS");
    EXPECT_EQ(now ? std::optional<std::string>(now) : std::nullopt, expected) << chosen.value_or("unset");
  }
}

// A frame's picture waits to be shown until the next frame first draws into the window, so a
// filtered camera's scene is built before it; shown at once on request; never twice.
TEST(DesktopWindowPresent, AFramesPictureIsShownOnceBeforeTheNextFrameDrawsIntoTheWindow) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  WindowOptions options;
  options.width = 320;
  options.height = 240;
  options.vsync = false;
  options.hidden = true;
  std::string error;
  std::unique_ptr<SdlWindow> window = SdlWindow::Open(options, error);
  ASSERT_TRUE(window) << error;
  GlGraphics graphics;
  std::vector<int> shownRed;  // the red of the window's corner each time a picture is shown
  auto present = [&] {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shownRed.push_back(ReadFramebuffer(320, 240)[0]);
    window->Swap();
  };
  ASSERT_TRUE(graphics.Init(present, error)) << error;
  auto frame = [&](Color clear, const FilterSettings& filters) {
    graphics.BeginFrame(320, 240);
    graphics.BeginCamera(clear, filters);
    std::size_t shownBeforeItsDrawing = shownRed.size();
    graphics.EndCamera();
    return shownBeforeItsDrawing;
  };
  FilterSettings grey;
  grey.greyscale = true;

  EXPECT_EQ(frame(Color(1, 0, 0), {}), 0u) << "nothing was waiting";
  EXPECT_TRUE(shownRed.empty());
  graphics.EndFrame();
  EXPECT_EQ(frame(Color(0, 0, 1), grey), 0u) << "the filtered scene is built while the last picture waits";
  ASSERT_EQ(shownRed.size(), 1u);
  EXPECT_EQ(shownRed[0], 255) << "the red frame is shown, before the filters write this one";
  EXPECT_NEAR(ReadFramebuffer(320, 240)[0], 29, 3) << "this frame's picture, blue in grey, is in the window";
  graphics.EndFrame();
  graphics.Present();
  graphics.Present();
  EXPECT_EQ(shownRed.size(), 2u) << "shown on request, once";
  EXPECT_EQ(frame(Color(0, 1, 0), {}), 2u);
  graphics.EndFrame();
  EXPECT_EQ(frame(Color(0, 1, 0), {}), 3u) << "an unfiltered camera shows the waiting picture first";
}

// What a session recording is made of: every event the window queues, with the time of the frame
// that reads it.
TEST(DesktopWindowInput, TheObserverSeesEachEventWithTheTimeOfTheFrameThatReadsIt) {
  if (!HasDisplay()) GTEST_SKIP() << "no display";
  HeadlessGame game;
  std::vector<std::pair<InputEvent, double>> seen;
  DesktopOptions options;
  options.width = 320;
  options.height = 240;
  options.vsync = false;
  options.hidden = true;
  options.inputObserver = [&](const InputEvent& event, double time) { seen.emplace_back(event, time); };
  std::string error;
  std::unique_ptr<DesktopBackend> window = DesktopBackend::Open(game.engine(), options, error);
  ASSERT_TRUE(window) << error;
  game.Step(2);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  SDL_PushEvent(&key);
  ASSERT_TRUE(window->Frame(1.0f / 60));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first.type, InputEvent::Type::KeyDown);
  EXPECT_EQ(seen[0].first.key, Key::Escape);
  EXPECT_NEAR(seen[0].second, 3.0 / 60, 1e-6);
  EXPECT_NEAR(game.engine().clock().time, 3.0 / 60, 1e-6);
}

}  // namespace
}  // namespace snail::test
