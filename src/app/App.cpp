// Runs the game as the command line asks: in the window, or headless.
#include "app/App.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <random>

#include "app/LocalScoreServer.h"
#include "app/RoomLaunch.h"
#include "devtools/AutoplayDemo.h"
#include "devtools/ReplayPlayer.h"
#include "devtools/SessionRecorder.h"
#include "online/ScoreServerSettings.h"
#include "platform/backend/beast/BeastWebSocketTransport.h"
#include "platform/backend/curl/CurlTransport.h"
#include "platform/backend/headless/HeadlessDriver.h"
#include "platform/backend/sdl/DesktopBackend.h"
#include "platform/core/Engine.h"
#include "screens/GameLaunch.h"
#include "screens/ScreenTable.h"
#include "screens/demo/DemoScreenBuilder.h"

namespace snail {

namespace {
int RunHeadless(Engine& engine, std::int64_t maxFrames) {
  HeadlessDriver driver(engine);
  std::int64_t frames = driver.Run(maxFrames);
  Log::Info("snailrace: ran " + std::to_string(frames) + " frames, ending on screen " +
            std::to_string(engine.screens().activeScreenNumber()) + " (" + engine.screens().activeScreenName() + ")");
  return 0;
}

AutoplayDemo::Options Autoplay(const CommandLine& cl) {
  AutoplayDemo::Options demo;
  demo.races = cl.races;
  demo.menus = cl.menus;
  demo.difficulty = cl.difficulty > 0 ? cl.difficulty : AutoplayDemo::kPersonLevel;
  demo.print = [](const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
  };
  return demo;
}

// What differs in a desktop game: the command line's engine, curl and Beast, its ads and autoplay.
LaunchOptions Launch(const CommandLine& cl, std::uint32_t seed) {
  LaunchOptions launch;
  launch.engine.seed = seed;
  launch.engine.dataDir = cl.dataDir;
  launch.engine.devHost = cl.devHost;
  launch.engine.verboseLog = cl.verbose;
  launch.transports = [](Engine& engine) {
    net::InstallCurlHttpClient(engine);
    net::InstallBeastWebSocketClient(engine);
  };
  launch.screens = RegisterScreens;
  launch.ads = AdChoice{cl.ads, cl.adGameId, cl.adTestMode};
  if (cl.autoplay) launch.autoplay = Autoplay(cl);
  return launch;
}

// --seed if given, else the replay's; a player's game in a window is a new one every time, and a
// headless run or a screenshot is the same every time.
std::uint32_t GameSeed(const CommandLine& cl, std::optional<std::uint32_t> recorded) {
  if (cl.seedGiven) return cl.seed;
  if (recorded) return *recorded;
  if (!cl.headless && cl.screenshot.empty()) return std::random_device()();
  return cl.seed;
}

// A headless replay with no --frames runs this long after its last step, so its effect shows.
constexpr double kReplayAfterglowSeconds = 1.0;
}  // namespace

int RunGame(const CommandLine& given) {
  // The autoplay demo races on the race screen: lane 0's person against the computer. With the
  // menus it starts where the game starts and goes to the races through them.
  CommandLine cl = given;
  if (cl.autoplay && !cl.menus) {
    cl.screen = kRaceScreen;
    cl.players = 1;
  }
  // The replay is read first: the seed it was recorded with is the game's.
  std::optional<ReplayScript> script;
  if (!cl.replay.empty()) {
    std::string error;
    script = ReplayScript::Load(cl.replay, error);
    if (!script) {
      std::fprintf(stderr, "snailrace: replay %s: %s\n", cl.replay.string().c_str(), error.c_str());
      return 2;
    }
  }
  const std::uint32_t seed = GameSeed(cl, script ? script->seed : std::nullopt);
  // The game's own score server, when none is configured. Declared before the engine so that the
  // engine's open connections to it are closed before it is stopped (it waits for idle ones).
  std::unique_ptr<LocalScoreServer> localScoreServer;
  GameLaunch launch(Launch(cl, seed));
  Engine& engine = launch.engine();
  Log::Info("seed " + std::to_string(seed));
  ReplayPlayer* replay = nullptr;
  if (script) replay = &engine.InstallSystem(std::make_unique<ReplayPlayer>(engine, std::move(*script)));
  std::unique_ptr<SessionRecorder> recorder;
  if (!cl.record.empty()) {
    recorder = std::make_unique<SessionRecorder>(cl.record, seed);
    if (!recorder->isOpen()) {
      std::fprintf(stderr, "snailrace: cannot write the recording to %s\n", cl.record.string().c_str());
      return 2;
    }
  }
  // The first screen, and the replay's steps for the first frame (later frames queue their own).
  auto startScreen = [&](float frameTime) {
    launch.Start({.number = cl.screen, .players = cl.players, .showAd = cl.showAd});
    if (replay) replay->QueueUpTo(engine.clock().unscaledTime + frameTime);
  };
  // The backend's test card joins the table only when asked for: the game counts its screens
  // (the levels' range), and 99 is none of them.
  if (cl.screen == kDemoScreen) engine.screens().Register(kDemoScreen, "Demo", [] { BuildDemoScreen(); });
  if (!engine.screens().HasScreen(cl.screen)) {
    std::fprintf(stderr, "snailrace: there is no screen %d\n%s", cl.screen, Usage().c_str());
    return 2;
  }
  // The computer's wins never reach a shared score server: under autoplay, a configured one is
  // forgotten, and uploads go to the game's own local server or nowhere.
  if (cl.autoplay) engine.System<ScoreServerSettings>().Use("", "");
  // Not for a headless run or a screenshot, whose results must not depend on a live server.
  if ((!cl.headless && cl.screenshot.empty()) || cl.localScoreServer)
    localScoreServer = LocalScoreServer::StartForGame(engine);
  if (cl.hostRoom || !cl.joinRoom.empty())
    engine.InstallSystem(std::make_unique<RoomLaunch>(
        cl.roomServer.empty() ? engine.System<ScoreServerSettings>().baseAddress() : cl.roomServer, cl.joinRoom));
  if (cl.headless) {
    startScreen(HeadlessDriver::kFrameTime);
    std::int64_t frames = cl.frames;
    if (replay && frames == 0 && !cl.autoplay)
      frames = static_cast<std::int64_t>(
          std::ceil((replay->lastTime() + kReplayAfterglowSeconds) / static_cast<double>(HeadlessDriver::kFrameTime)));
    return RunHeadless(engine, frames);
  }

  DesktopOptions desktop;
  desktop.width = cl.width;
  desktop.height = cl.height;
  desktop.fullscreen = cl.fullscreen;
  desktop.screenshot = cl.screenshot;
  desktop.frames = cl.frames;
  if (recorder)
    desktop.inputObserver = [&recorder](const InputEvent& event, double time) { recorder->Record(event, time); };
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
    Log::Info("Cannot open a window: " + error + ": running headless, with no input, " +
              (cl.frames == 0 ? std::string("until the game quits (Ctrl+C stops it)")
                              : "for " + std::to_string(cl.frames) + " frames"));
    if (recorder) Log::Info("Nothing is recorded without the window");
    startScreen(HeadlessDriver::kFrameTime);
    return RunHeadless(engine, cl.frames);
  }
  // The window's systems are in place before the first screen wakes up.
  startScreen(DesktopBackend::kFrameTime);
  int code = window->Run();
  Log::Info("snailrace: ran " + std::to_string(window->framesRun()) + " frames, ending on screen " +
            std::to_string(engine.screens().activeScreenNumber()) + " (" + engine.screens().activeScreenName() + ")");
  return code;
}

}  // namespace snail
