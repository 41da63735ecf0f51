// The game's window: SDL2 with an OpenGL ES 2.0 context, resizable, with vsync and full screen.
#include "platform/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#endif

namespace snail {

namespace {
#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds only: keeps the GL driver mapped until the process ends. Mesa unloads it when
// the context goes, and the leak check at exit could then no longer name the driver's one-time
// allocations (so the suppression file could not recognise them).
void PinGlDriver() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        const char* name = info->dlpi_name;
        std::size_t n = name ? std::strlen(name) : 0;
        bool driver = n > 7 && std::strcmp(name + n - 7, "_dri.so") == 0;
        if (driver || (name && std::strstr(name, "libGLX_mesa"))) dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}
#else
void PinGlDriver() {}
#endif

// Mesa's software renderer (llvmpipe) draws with a thread per core unless told otherwise. On the
// game's frames three threads cost less CPU than one per core of a larger machine while the race
// and home frames stay well under 8 ms (scripts/bench --threads): the default where the user has
// not set one and the machine has more cores. No other driver reads the variable.
void DefaultSoftwareRendererThreads() {
#if !defined(_WIN32)
  constexpr unsigned kThreads = 3;
  if (!std::getenv("LP_NUM_THREADS") && std::thread::hardware_concurrency() > kThreads)
    setenv("LP_NUM_THREADS", std::to_string(kThreads).c_str(), 0);
#endif
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string& error) {
  DefaultSoftwareRendererThreads();  // before the driver loads
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!options.allowOffscreen && (driver == "offscreen" || driver == "dummy")) {
    error = "no window system answers (SDL could only draw offscreen)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->window_ = SDL_CreateWindow("snailrace", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  if (!w->window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->fullscreen_ = options.fullscreen;
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("cannot make an OpenGL ES 2.0 context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
  PinGlDriver();
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  return w;
}

// Takes things down in reverse order: the context, then its window, then the subsystems. The null
// checks serve an Open that stopped halfway.
SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  // A flag of 0 means back to a plain window.
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

const char* SdlWindow::driver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "?";
}

void SdlWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void SdlWindow::WindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

}  // namespace snail
