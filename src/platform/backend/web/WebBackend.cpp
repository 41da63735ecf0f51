// The game in a browser page: drawing, input and sound around the engine's frame.
#include "platform/backend/web/WebBackend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <GLES2/gl2.h>

#include <algorithm>

#include "platform/backend/gles2/GlGraphics.h"
#include "platform/backend/gles2/GlHost.h"
#include "platform/backend/openal/OpenAlOutput.h"
#include "platform/backend/web/BrowserStorage.h"
#include "platform/backend/web/CanvasSurface.h"
#include "platform/backend/web/PageHistory.h"
#include "platform/backend/web/PageKeyboard.h"
#include "platform/backend/web/WebInput.h"
#include "platform/core/Engine.h"
#include "platform/core/ScreenManager.h"
#include "platform/input/InputSystem.h"
#include "platform/render/TextLabel.h"
#include "platform/util/Vibration.h"

// Tells the page that the first frames are drawn (page.js then shows the canvas, and tests wait for
// that).
// clang-format off
EM_JS(void, snail_page_ready_to_show, (), {
  if (typeof Module.onReadyToShow === "function") Module.onReadyToShow();
});
// The game's own work per frame (input, simulation, the draw calls), averaged over the last
// second, in milliseconds: for the page's figures (the GPU's share is the browser's).
EM_JS(void, snail_page_frame_work, (double milliseconds), { Module.snailFrameWorkMs = milliseconds; });
// The device's motor, where the browser has one (a phone's Chrome; not Safari, not a desktop).
// Module.snailBuzzes counts the buzzes asked for, for the page's test.
EM_JS(void, snail_page_vibrate, (int milliseconds), {
  Module.snailBuzzes = (Module.snailBuzzes || 0) + 1;
  if (typeof navigator.vibrate === "function") navigator.vibrate(milliseconds);
});
// clang-format on

namespace snail {

namespace {
// One buzz: long enough to feel, short enough not to annoy at every tap under the falcon.
constexpr int kBuzzMilliseconds = 40;
// Frames drawn into the canvas while the page keeps it hidden behind its title card: nothing then
// waits for the picture while the browser's GPU builds the code of the first shaders (a software
// compositor, as in a headless browser, would read each shown frame back and wait for it).
constexpr std::int64_t kHiddenFrames = 6;

// Has the GPU start on the frame drawn so far. A flush alone is not enough where the browser's GL
// runs on Vulkan (ANGLE), which holds a frame's commands until its render pass ends: a clear of a
// one-pixel target of its own ends it.
struct FrameSender {
  GLuint texture = 0, framebuffer = 0;

  void Send() {
    if (!framebuffer) {
      glGenTextures(1, &texture);
      glBindTexture(GL_TEXTURE_2D, texture);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
      glBindTexture(GL_TEXTURE_2D, 0);
      glGenFramebuffers(1, &framebuffer);
      glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glFlush();
  }
  void Release() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (texture) glDeleteTextures(1, &texture);
    framebuffer = texture = 0;
  }
};

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  static_cast<WebBackend*>(user)->SetHidden(e->hidden != 0);
  return EM_FALSE;
}
}  // namespace

struct WebBackend::Parts {
  explicit Parts(Engine& e) : engine(e) {}
  Engine& engine;
  std::unique_ptr<CanvasSurface> canvas;
  std::unique_ptr<GlHost> host;
  std::unique_ptr<WebInput> input;
  PageKeyboard keyboard;
  std::unique_ptr<PageHistory> history;
  std::int64_t frames = 0;
  bool hidden = false;
  bool resumed = false;  // the first frame after the page came back
  double workMs = 0;     // summed over the frames since the last figure
  FrameSender sender;    // while the canvas is hidden
};

WebBackend::WebBackend(Engine& engine) : parts_(std::make_unique<Parts>(engine)) {}

WebBackend::~WebBackend() {
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
  parts_->input.reset();
  parts_->host.reset();
  parts_->canvas.reset();
}

std::unique_ptr<WebBackend> WebBackend::Open(Engine& engine, const WebOptions& options, std::string& error) {
  std::unique_ptr<WebBackend> backend(new WebBackend(engine));
  Parts& p = *backend->parts_;
  p.canvas = CanvasSurface::Open(options.canvas, options.canvasLimits, error);
  if (!p.canvas) return nullptr;
  // The browser shows the canvas when the frame's callback returns: nothing to swap.
  p.host = GlHost::Open(
      engine, *p.canvas, [] {}, "Canvas", "", error);
  if (!p.host) return nullptr;
  p.input = std::make_unique<WebInput>(*p.canvas, engine.devHost(), LaneKeyFingers::Of(engine));
  emscripten_set_visibilitychange_callback(backend.get(), EM_FALSE, OnVisibility);
  engine.System<Vibration>().SetMotor([] { snail_page_vibrate(kBuzzMilliseconds); });
  p.history = std::make_unique<PageHistory>(options.homeScreen, options.passingScreen);
  return backend;
}

bool WebBackend::PrepareText(int glyphs) {
  SdfFont* font = parts_->host->graphics().font();
  if (!font) return true;
  bool done = true;
  for (const TextLabel* label : parts_->engine.world().FindObjectsOfType<TextLabel>(true))
    done = font->Prepare(label->text(), glyphs) && done;
  return done;
}

std::int64_t WebBackend::framesRun() const { return parts_->frames; }

void WebBackend::SetHidden(bool hidden) {
  Parts& p = *parts_;
  if (hidden == p.hidden) return;
  p.hidden = hidden;
  // The browser stops the frames of a hidden page but not its sound: the music waits too.
  if (OpenAlOutput* sound = p.host->sound()) sound->PauseDevice(hidden);
  if (!hidden) p.resumed = true;
  Log::Debug(hidden ? "The page is hidden: the game waits" : "The page is shown again");
}

void WebBackend::Frame(float deltaTime) {
  Parts& p = *parts_;
  // Browsers allow sound only after a gesture; the device opens on the frame after the first one,
  // and the game's sounds from then on are heard.
  if (!p.host->soundOpened() && p.input->activated()) p.host->OpenSound();
  InputSystem& input = p.engine.System<InputSystem>();
  for (InputEvent& e : p.input->TakeEvents()) input.QueueEvent(std::move(e));
  p.keyboard.Follow(input);
  const int backPresses = p.history->TakeBackPresses();
  for (int i = 0; i < backPresses; ++i) {
    input.QueueEvent(InputEvent::KeyDown(Key::Escape));
    input.QueueEvent(InputEvent::KeyUp(Key::Escape));
  }
  // Time away from the page is no game time: the clock goes on from where it stopped.
  if (p.resumed) {
    p.resumed = false;
    deltaTime = 1.0f / 60.0f;
  }
  // A rotated phone or a resized window: the cameras see the new size from this frame on.
  p.canvas->FollowPageSize();
  p.host->FollowSurfaceSize();
  const double started = emscripten_get_now();
  p.engine.Tick(std::clamp(deltaTime, 0.0f, kLongestFrame));
  p.host->graphics().EndFrame();
  ++p.frames;
  // Nothing shows the hidden canvas's frames: the GPU is told to start on them now rather than
  // when the canvas first shows.
  if (p.frames <= kHiddenFrames) p.sender.Send();
  if (p.frames == kHiddenFrames) {
    p.sender.Release();
    snail_page_ready_to_show();
  }
  p.history->Follow(p.engine.screens().activeScreenNumber(), backPresses > 0);
  p.workMs += emscripten_get_now() - started;
  if (p.frames % kFramesPerFigure == 0) {
    snail_page_frame_work(p.workMs / kFramesPerFigure);
    p.workMs = 0;
  }
  BrowserStorage::Poll(emscripten_get_now() / 1000.0);
}

}  // namespace snail
