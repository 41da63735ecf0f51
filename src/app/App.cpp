// Runs the game as the command line asks: in the window, or headless.
#include "app/App.h"

#include <cstdio>

#include "app/LocalScoreServer.h"
#include "devtools/AutoplayDemo.h"
#include "devtools/MenuAutoplay.h"
#include "layouts/DemoScreen.h"
#include "layouts/RaceScreen.h"
#include "layouts/ScreenTable.h"
#include "layouts/WinScreen.h"
#include "platform/backend/curl/CurlTransport.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/backend/sdl/DesktopBackend.h"
#include "platform/core/Engine.h"
#include "profiles/PrefsManager.h"

namespace snail {

namespace {
// Without a window the game would wait for input forever: a headless run stops after this many frames.
constexpr std::int64_t kHeadlessFallbackFrames = 600;

int RunHeadless(Engine& engine, std::int64_t maxFrames) {
  HeadlessDriver driver(engine);
  std::int64_t frames = driver.Run(maxFrames);
  Log::Info("snailrace: ran " + std::to_string(frames) + " frames, ending on screen " +
            std::to_string(engine.screens().activeScreenNumber()) + " (" + engine.screens().activeScreenName() + ")");
  return 0;
}

void InstallAutoplay(Engine& engine, const CommandLine& cl) {
  AutoplayDemo::Options demo;
  demo.races = cl.races;
  demo.menus = cl.menus;
  if (cl.difficulty > 0) demo.difficulty = static_cast<float>(cl.difficulty);
  demo.print = [](const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
  };
  AutoplayDemo& races = engine.InstallSystem(std::make_unique<AutoplayDemo>(engine, std::move(demo)));
  if (cl.menus) engine.InstallSystem(std::make_unique<MenuAutoplay>(engine, races));
}
}  // namespace

int RunGame(const CommandLine& given) {
  // The autoplay demo races on the race screen: lane 0's person against the computer. With the
  // menus it starts where the game starts and goes to the races through them.
  CommandLine cl = given;
  if (cl.autoplay && !cl.menus) {
    cl.screen = kRaceScreen;
    cl.players = 1;
  }
  EngineOptions options;
  options.seed = cl.seed;
  options.dataDir = cl.dataDir;
  options.devHost = cl.devHost;
  // The game's own score server, when none is configured. Declared before the engine so that the
  // engine's open connections to it are closed before it is stopped (it waits for idle ones).
  std::unique_ptr<LocalScoreServer> localScoreServer;
  Engine engine(options);
  net::InstallCurlHttpClient(engine);
  RegisterScreens(engine.screens());
  if (cl.autoplay) InstallAutoplay(engine, cl);
  // The backend's test card joins the table only when asked for: the game counts its screens
  // (the levels' range), and 99 is none of them.
  if (cl.screen == kDemoScreen) engine.screens().Register(kDemoScreen, "Demo", [] { BuildDemoScreen(); });
  if (!engine.screens().HasScreen(cl.screen)) {
    std::fprintf(stderr, "snailrace: there is no screen %d\n", cl.screen);
    return 2;
  }
  // Not for a headless run or a screenshot, whose results must not depend on a live server.
  if ((!cl.headless && cl.screenshot.empty()) || cl.localScoreServer)
    localScoreServer = LocalScoreServer::StartForGame(engine);
  // The splash screen writes the first-run volumes on its first frame; a game started on another
  // screen writes them here, once, so a fresh install starts with sound there too.
  if (cl.screen != kSplashScreen) PrefsManager::FirstRun();
  // A race started straight from the command line takes its profiles from the user file.
  if (cl.screen == kRaceScreen) PrepareRaceFromCommandLine(cl.players);
  if (cl.screen == kWinScreen) PrepareWinFromCommandLine();
  if (cl.headless) {
    engine.screens().LoadNow(cl.screen);
    return RunHeadless(engine, cl.frames);
  }

  DesktopOptions desktop;
  desktop.width = cl.width;
  desktop.height = cl.height;
  desktop.fullscreen = cl.fullscreen;
  desktop.screenshot = cl.screenshot;
  desktop.frames = cl.frames;
  std::string error;
  std::unique_ptr<DesktopBackend> window;
  // A screenshot needs no display: SDL can draw offscreen.
  if (!HasDisplay() && cl.screenshot.empty())
    error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  else
    window = DesktopBackend::Open(engine, desktop, error);
  if (!window) {
    if (!cl.screenshot.empty()) {
      Log::Error("Cannot take a screenshot: " + error);
      return 1;
    }
    Log::Info("Cannot open a window: " + error + ": running headless");
    engine.screens().LoadNow(cl.screen);
    return RunHeadless(engine, cl.frames == 0 && !cl.autoplay ? kHeadlessFallbackFrames : cl.frames);
  }
  // The window's systems are in place before the first screen wakes up.
  engine.screens().LoadNow(cl.screen);
  int code = window->Run();
  Log::Info("snailrace: ran " + std::to_string(window->framesRun()) + " frames, ending on screen " +
            std::to_string(engine.screens().activeScreenNumber()) + " (" + engine.screens().activeScreenName() + ")");
  return code;
}

}  // namespace snail
