// The desktop game: a window, the frame loop on the real clock (or a fixed one for screenshots),
// drawing, input and sound around the engine.
#include "platform/backend/sdl/DesktopBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/backend/gles2/GlGraphics.h"
#include "platform/backend/gles2/GlHost.h"
#include "platform/backend/gles2/GlRenderer.h"
#include "platform/backend/gles2/PngFile.h"
#include "platform/backend/gles2/SdfFont.h"
#include "platform/backend/openal/OpenAlOutput.h"
#include "platform/backend/sdl/SdlInput.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"

namespace snail {

struct DesktopBackend::Parts {
  explicit Parts(Engine& e) : engine(e) {}
  Engine& engine;
  DesktopOptions options;
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<GlHost> host;
  bool soundWanted = false;  // the device opens once the first frame is on the screen
  std::unique_ptr<SdlInput> input;
  std::vector<InputEvent> events;
  std::int64_t frames = 0;
  int reportedScreen = -1;       // the screen the last memory report was of
  std::int64_t screenSince = 0;  // the frame its load was seen
  bool closed = false;
  bool screenshotFailed = false;
};

namespace {
// The memory report comes this many frames after a screen's load, once its pictures are drawn.
constexpr std::int64_t kReportAfterFrames = 60;

std::string Megabytes(double bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", bytes / (1024.0 * 1024.0));
  return text;
}
}  // namespace

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

DesktopBackend::DesktopBackend(Engine& engine) : parts_(std::make_unique<Parts>(engine)) {}

DesktopBackend::~DesktopBackend() {
  parts_->host.reset();  // while the window's context is still current
  parts_->window.reset();
}

std::unique_ptr<DesktopBackend> DesktopBackend::Open(Engine& engine, const DesktopOptions& options,
                                                     std::string& error) {
  std::unique_ptr<DesktopBackend> backend(new DesktopBackend(engine));
  Parts& p = *backend->parts_;
  p.options = options;
  bool offscreen = !options.screenshot.empty();
  WindowOptions wo;
  wo.width = options.width;
  wo.height = options.height;
  wo.fullscreen = options.fullscreen && !offscreen;
  wo.vsync = options.vsync && !offscreen;
  wo.hidden = offscreen || options.hidden;
  wo.allowOffscreen = offscreen;
  p.window = SdlWindow::Open(wo, error);
  if (!p.window) return nullptr;
  p.host = GlHost::Open(
      engine, *p.window, [window = p.window.get()] { window->Swap(); }, "Window", p.window->driver(), error);
  if (!p.host) return nullptr;
  // Screenshots are silent; the game plays through the default sound device if there is one,
  // opened after the first frame is shown (opening it can take longer than drawing that frame).
  p.soundWanted = !offscreen;
  // A lane key touches its lane's button where its camera shows it.
  p.input = std::make_unique<SdlInput>(engine.devHost(), LaneKeyFingers::Of(engine));
  // Touches arrive as touches only, and the mouse as the mouse only: no copies of one as the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  return backend;
}

std::int64_t DesktopBackend::framesRun() const { return parts_->frames; }

bool DesktopBackend::Frame(float deltaTime) {
  Parts& p = *parts_;
  if (p.soundWanted && p.frames > 0) {
    p.host->graphics().Present();  // the first frame is on the screen before the wait for the device
    p.soundWanted = false;
    p.host->OpenSound();
  }
  SdlInput::Sizes sizes;
  p.window->WindowSize(sizes.windowWidth, sizes.windowHeight);
  p.window->DrawableSize(sizes.drawableWidth, sizes.drawableHeight);
  SDL_Event event;
  p.events.clear();
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) p.closed = true;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat)
      p.window->ToggleFullscreen();
    p.input->Translate(event, sizes, p.events);
  }
  if (p.closed) return false;
  InputSystem& input = p.engine.System<InputSystem>();
  for (InputEvent& e : p.events) {
    if (p.options.inputObserver) p.options.inputObserver(e, p.engine.clock().unscaledTime + deltaTime);
    input.QueueEvent(std::move(e));
  }
  // Where the device has a keyboard on the screen (phones, tablets) it shows while the game's is
  // open; a desktop keeps text input on throughout, for typed text and the cheat keys.
  if (SDL_HasScreenKeyboardSupport()) {
    bool wanted = input.keyboard().active();
    if (wanted != (SDL_IsTextInputActive() == SDL_TRUE)) wanted ? SDL_StartTextInput() : SDL_StopTextInput();
  }
  p.host->FollowSurfaceSize();
  p.engine.Tick(deltaTime);
  ++p.frames;
  bool last = p.options.frames > 0 && p.frames >= p.options.frames;
  if (last && !p.options.screenshot.empty()) {
    int w = 0, h = 0;
    p.window->DrawableSize(w, h);
    std::string error;
    if (WritePng(p.options.screenshot, w, h, ReadFramebuffer(w, h), error))
      Log::Info("Screenshot of frame " + std::to_string(p.frames) + " written to " + p.options.screenshot.string());
    else {
      Log::Error("Screenshot failed: " + error);
      p.screenshotFailed = true;
    }
  }
  p.host->graphics().EndFrame();
  ReportMemoryAfterScreenLoads();
  return !last && !p.engine.screens().quitRequested();
}

void DesktopBackend::ReportMemoryAfterScreenLoads() {
  Parts& p = *parts_;
  const int screen = p.engine.screens().activeScreenNumber();
  if (screen != p.reportedScreen && p.screenSince == 0) p.screenSince = p.frames;
  if (p.screenSince == 0 || p.frames - p.screenSince < kReportAfterFrames) return;
  p.reportedScreen = screen;
  p.screenSince = 0;
  // The debug log (--verbose): what each part of the game holds, beside the heap as a whole.
  std::string line = "Memory on screen " + std::to_string(screen) + ":";
#if defined(__GLIBC__)
  struct mallinfo2 heap = mallinfo2();
  line += " heap in use " + Megabytes(static_cast<double>(heap.uordblks + heap.hblkhd)) + ";";
#endif
  GlGraphics& graphics = p.host->graphics();
  line += " renderer's kept tessellations " + Megabytes(static_cast<double>(p.host->renderer().cacheBytes())) + " (" +
          std::to_string(p.host->renderer().cachedEntries()) + "); their copies on the GPU " +
          Megabytes(static_cast<double>(graphics.batch().staticBytes())) + " (" +
          std::to_string(graphics.batch().staticLists()) + ")";
  if (graphics.font()) line += "; font atlas " + Megabytes(static_cast<double>(graphics.font()->atlas().capacity()));
  if (const OpenAlOutput* sound = p.host->sound())
    line += "; sound on the device " + Megabytes(static_cast<double>(sound->bufferBytes())) + " (" +
            std::to_string(sound->buffers()) + " clips)";
  Log::Debug(line);
}

int DesktopBackend::Run() {
  Parts& p = *parts_;
  bool fixedClock = !p.options.screenshot.empty();
  Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 previous = SDL_GetPerformanceCounter();
  for (;;) {
    Uint64 start = SDL_GetPerformanceCounter();
    float dt =
        fixedClock
            ? kFrameTime
            : std::min(static_cast<float>(static_cast<double>(start - previous) / static_cast<double>(frequency)),
                       kLongestFrame);
    previous = start;
    if (!Frame(dt)) break;
    if (!fixedClock) {
      auto spent = [&] {
        return static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(frequency);
      };
      // A frame with time to spare is shown at once; one that used up its time is shown while the
      // next is drawn.
      if (spent() < kFrameTime) p.host->graphics().Present();
      // At most 60 frames a second, also where vsync is off or the display is faster.
      double wait = kFrameTime - spent();
      if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
  }
  return p.screenshotFailed ? 1 : 0;
}

}  // namespace snail
