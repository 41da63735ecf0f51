// The game's window: SDL2 with an OpenGL ES 2.0 context, resizable, with vsync and full screen.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/gles2/GlSurface.h"

struct SDL_Window;

namespace snail {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;  // benchmarks and screenshots need no visible window
  // SDL falls back to drawing offscreen where no window system answers; fine for a screenshot, but
  // a player would see nothing, so otherwise that counts as no window.
  bool allowOffscreen = false;
};

class SdlWindow final : public GlSurface {
 public:
  // Opens the window and makes its context current; on failure `error` says why (no display, no
  // GL ES 2.0) and the result is empty. Sets llvmpipe's thread count (LP_NUM_THREADS) to three
  // where it is not set and the machine has more cores.
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string& error);
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;
  ~SdlWindow() override;

  // F11: desktop full screen and back.
  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  void Swap();
  // The size of the GL drawable in pixels (may differ from the window size on high-density screens).
  void DrawableSize(int& width, int& height) const override;
  // The window size in the units SDL reports mouse positions in.
  void WindowSize(int& width, int& height) const;
  SDL_Window* handle() const { return window_; }
  // SDL's video driver ("x11", "wayland", "offscreen", ...).
  const char* driver() const;

 private:
  SdlWindow() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
};

}  // namespace snail
