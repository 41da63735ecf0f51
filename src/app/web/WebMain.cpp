// snailrace in a browser page: the data directory is read in from the browser's storage, then the
// game runs on the page's animation frames. The development page (SNAIL_DEV_PAGE, build-web --dev)
// adds the development host and the hooks its test drives it by; the released page has neither,
// so no visitor can turn on cheat keys or shortcuts from the address.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "common/ScreenNumber.h"
#if SNAIL_DEV_PAGE
#include "devtools/FinishShortcut.h"
#include "lane/SnailController.h"
#include "race/PlayerSlot.h"
#include "race/gameManager.h"
#endif
#include "online/RoomInvite.h"
#include "online/ScoreServerSettings.h"
#include "platform/backend/web/BrowserStorage.h"
#include "platform/backend/web/BrowserWebSocketTransport.h"
#include "platform/backend/web/FetchTransport.h"
#include "platform/backend/web/WebBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "screens/GameLaunch.h"
#include "screens/ScreenTable.h"

namespace snail {
namespace {

// Where the browser keeps the player's files (user file, settings).
constexpr const char* kDataDir = "/data";
// Glyphs rendered a frame while the first screen's text is prepared (a phone takes a few
// milliseconds for each).
constexpr int kGlyphsAFrame = 2;

// The page's address up to its folder ("https://host/game/"): the score server answers on the
// page's own origin, beside the page.
// clang-format off
EM_JS(char*, snail_page_folder, (), {
  var href = location.href.split("#")[0].split("?")[0];
  return stringToNewUTF8(href.substring(0, href.lastIndexOf("/") + 1));
});

// The page's whole address, query and fragment too.
EM_JS(char*, snail_page_address, (), { return stringToNewUTF8(location.href); });

// A number from the page's query ("?maxratio=3"), or `otherwise`. Every page reads the drawing
// buffer's cap from it; the development page also its first screen, as the desktop's --screen.
EM_JS(int, snail_page_query_number, (const char* name, int otherwise), {
  var value = new URLSearchParams(location.search).get(UTF8ToString(name));
  return value !== null && /^[0-9]+$/.test(value) ? parseInt(value, 10) : otherwise;
});

// Whether the browser has taken the canvas's drawing context away (a GPU process that ended, a
// phone short of memory). page.js keeps it restorable: the browser gives it back a moment later.
EM_JS(int, snail_page_context_lost, (), {
  var gl = Module.preinitializedWebGLContext;
  return gl && gl.isContextLost() ? 1 : 0;
});

#if SNAIL_DEV_PAGE
// Module.snailWhere(name): the test's way to ask where an object is drawn (see Where below).
EM_JS(void, snail_page_offer_where, (void* game), {
  Module.snailWhere = function(name) {
    var text = stringToNewUTF8(name);
    Module.snailPoint = null;
    Module["_snail_where"](game, text);
    _free(text);
    return Module.snailPoint;
  };
});
EM_JS(void, snail_page_point, (double x, double y), { Module.snailPoint = [x, y]; });

// Module.snailJumpToFinish(): the first lane's snail to just before the finish line, so a test's
// journey need not race the whole track.
EM_JS(void, snail_page_offer_finish_shortcut, (), {
  Module.snailJumpToFinish = function() { return Module["_snail_jump_to_finish"]() !== 0; };
});

// Module.snailLaneX(lane): how far along the track a lane's snail stands on this page (null with no
// race), so a test can hold what two phones show of one race side by side.
EM_JS(void, snail_page_offer_lane_x, (), {
  Module.snailLaneX = function(lane) {
    var x = Module["_snail_lane_x"](lane);
    return isNaN(x) ? null : x;
  };
});
#endif
// clang-format on

struct WebGame {
  std::unique_ptr<GameLaunch> launch;
  std::unique_ptr<WebBackend> backend;
  double lastFrame = 0;
  bool failed = false;
  int startStepsDone = 0;
  bool waitingForContext = false;
  bool running = false;

  void MakeEngine() {
    if (std::string error = BrowserStorage::errorText(); !error.empty())
      std::fprintf(stderr, "snailrace: %s; playing without saved files\n", error.c_str());
    LaunchOptions options;
    options.engine.seed = static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    options.engine.dataDir = kDataDir;
#if SNAIL_DEV_PAGE
    // ?devhost=1: the development host, as the desktop's --dev (mouse handlers, cheat keys).
    options.engine.devHost = snail_page_query_number("devhost", 0) == 1;
    options.autoplay = AutoplayFromQuery();
#endif
    options.transports = [](Engine& engine) {
      net::InstallFetchHttpClient(engine);
      net::InstallBrowserWebSocketClient(engine);
    };
    options.screens = RegisterScreens;
    // The hosting page's ad network when it brings one (window.snailraceAds), else house ads.
    options.ads = AdChoice{};
    launch = std::make_unique<GameLaunch>(options);
#if SNAIL_DEV_PAGE
    if (options.engine.devHost) snail_page_offer_finish_shortcut();
#endif
    Engine& engine = launch->engine();
    ScoreServerSettings& settings = engine.System<ScoreServerSettings>();
    if (!settings.hasAddress()) {
      char* folder = snail_page_folder();
      // The secret is the one of the build's setting, packed into the page's data (anyone who
      // loads the page can read it); a build without the setting uploads nothing.
      settings.Use(folder, settings.privateKey());
      std::free(folder);
    }
    // ?room=CODE: the page was opened from a friend's invitation (the room screen's link or QR code).
    char* address = snail_page_address();
    engine.System<RoomInvite>().OpenedAt(address);
    std::free(address);
  }

  static WebOptions PageOptions() {
    WebOptions page;
    page.homeScreen = kHomeScreen;
    page.passingScreen = kSplashScreen;
    // ?maxratio=R&maxpixels=N: a larger (or smaller) drawing buffer than the default cap.
    page.canvasLimits.maxPixelRatio =
        snail_page_query_number("maxratio", static_cast<int>(page.canvasLimits.maxPixelRatio));
    page.canvasLimits.maxPixels = snail_page_query_number("maxpixels", static_cast<int>(page.canvasLimits.maxPixels));
    return page;
  }

  // The drawing buffer takes its size in a frame of its own: the browser's layout and the new
  // buffer are not added to the renderer's start.
  static void FitCanvas() {
    const WebOptions page = PageOptions();
    int width = 1, height = 1;
    CanvasSurface::FitToPage(page.canvas, page.canvasLimits, width, height);
  }

  // False while the drawing context is lost before the game has drawn with it: nothing is made
  // in it yet, so the game opens it again once the browser gives it back.
  bool OpenBackend() {
    std::string error;
    if (!snail_page_context_lost()) backend = WebBackend::Open(launch->engine(), PageOptions(), error);
    if (backend) {
      if (waitingForContext) Log::Info("The page's drawing context is back");
      return true;
    }
    if (snail_page_context_lost()) {
      if (!waitingForContext) Log::Info("The page's drawing context is lost: waiting for the browser to give it back");
      waitingForContext = true;
      return false;
    }
    Log::Error("Cannot draw in this browser: " + error);
    failed = true;
    return true;
  }

  void LoadFirstScreen() {
#if SNAIL_DEV_PAGE
    launch->Start(FirstScreenFromQuery(launch->engine()));
#else
    launch->Start({.number = kSplashScreen});
#endif
  }

  // The start, one step an animation frame (the canvas's size, the engine, the drawing context,
  // the first screen, its text's glyphs a few at a time), so that the page answers between
  // them; true once the game is running.
  bool StartStep() {
    switch (startStepsDone++) {
      case 0:
        FitCanvas();
        return false;
      case 1:
        MakeEngine();
        return false;
      case 2:
        if (!OpenBackend()) --startStepsDone;
        return false;
      case 3:
        LoadFirstScreen();
        return false;
      case 4:
        if (!backend->PrepareText(kGlyphsAFrame)) --startStepsDone;
        return false;
      default:
        return true;
    }
  }

#if SNAIL_DEV_PAGE
  // ?autoplay=N: the computer works the menus as a person would and races N races, as
  // --autoplay --menus --races N does on the desktop.
  static std::optional<AutoplayDemo::Options> AutoplayFromQuery() {
    const int races = snail_page_query_number("autoplay", 0);
    if (races <= 0) return std::nullopt;
    AutoplayDemo::Options demo;
    demo.races = races;
    demo.menus = true;
    demo.difficulty = AutoplayDemo::kPersonLevel;
    demo.print = [](const std::string& line) { std::puts(line.c_str()); };
    return demo;
  }

  // ?screen=N&players=P&showad=1: the first screen, as the desktop's --screen, --players, --show-ad.
  static FirstScreen FirstScreenFromQuery(Engine& engine) {
    FirstScreen first{.number = snail_page_query_number("screen", kSplashScreen),
                      .players = std::clamp(snail_page_query_number("players", 1), 1, 2),
                      .showAd = snail_page_query_number("showad", 0) == 1};
    if (!engine.screens().HasScreen(first.number)) {
      Log::Error("There is no screen " + std::to_string(first.number) + ": starting on the splash screen");
      first.number = kSplashScreen;
    }
    return first;
  }
#endif

  void Frame() {
    if (failed) return;
    if (!running) {
      if (!BrowserStorage::ready()) return;  // the saved files are still being read in
      running = StartStep();
      lastFrame = emscripten_get_now();
      if (!running) return;
    }
    double now = emscripten_get_now();
    float dt = static_cast<float>((now - lastFrame) / 1000.0);
    lastFrame = now;
    backend->Frame(dt);
  }
};

#if SNAIL_DEV_PAGE
// Where the middle of the named active object is drawn, in the page's pixels from the canvas's top
// left (Module.snailPoint; null when there is no such object): tests touch a button where a person
// would, on any window size.
void Where(const WebGame& game, const char* name) {
  if (!game.launch || !game.backend) return;
  GameObject* object = game.launch->engine().world().Find(name);
  Camera* camera = Camera::main();
  if (!object || !object->activeInHierarchy() || !camera) return;
  const Vector3 at = camera->WorldToScreenPoint(object->transform().position());
  const Display& display = game.launch->engine().System<Display>();
  // The drawing buffer's pixels per CSS pixel: the device's ratio, or less where the buffer is capped.
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(WebOptions{}.canvas.c_str(), &cssWidth, &cssHeight);
  const double ratio = cssWidth > 0 ? display.width() / cssWidth : emscripten_get_device_pixel_ratio();
  snail_page_point(at.x / ratio, (static_cast<double>(display.height()) - at.y) / ratio);
}
#endif

}  // namespace
}  // namespace snail

#if SNAIL_DEV_PAGE
extern "C" EMSCRIPTEN_KEEPALIVE void snail_where(void* game, const char* name) {
  snail::Where(*static_cast<const snail::WebGame*>(game), name);
}

extern "C" EMSCRIPTEN_KEEPALIVE int snail_jump_to_finish() {
  // Only the development host has the shortcut, whoever calls it.
  const snail::Engine* engine = snail::Engine::CurrentOrNull();
  return engine && engine->devHost() && snail::FinishShortcut::PutFirstSnailShortOfTheFinish() ? 1 : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE double snail_lane_x(int lane) {
  if (!snail::Engine::CurrentOrNull()) return std::nan("");
  const snail::gameManager* race = snail::FindObjectOfType<snail::gameManager>();
  const snail::PlayerSlot* slot = race && lane >= 0 && static_cast<std::size_t>(lane) < race->myPlayerSlots.size()
                                      ? race->myPlayerSlots[static_cast<std::size_t>(lane)].get()
                                      : nullptr;
  const snail::SnailController* snail = slot ? slot->mySnail.get() : nullptr;
  return snail ? snail->transform().position().x : std::nan("");
}

#endif

int main() {
  snail::BrowserStorage::Mount(snail::kDataDir);
  // The game lives as long as the page.
  auto* game = new snail::WebGame();
#if SNAIL_DEV_PAGE
  snail::snail_page_offer_where(game);
  snail::snail_page_offer_lane_x();
#endif
  emscripten_set_main_loop_arg([](void* g) { static_cast<snail::WebGame*>(g)->Frame(); }, game, 0, false);
  return 0;
}
