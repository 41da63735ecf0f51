// The yardstick of scripts/bench: an SDL2 + GL ES 2 window that only clears and swaps, at most 60
// times a second, like the game's loop. What the game costs is read against what this costs.
//   bare_window [--frames N] [--width W] [--height H]   (0 frames: until the window is closed)
#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  long frames = 0;
  int width = 1280, height = 720;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string arg = argv[i];
    long value = std::strtol(argv[i + 1], nullptr, 10);
    if (arg == "--frames") frames = value;
    if (arg == "--width") width = static_cast<int>(value);
    if (arg == "--height") height = static_cast<int>(value);
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height,
                                        SDL_WINDOW_OPENGL);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(0);
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  for (long frame = 0; frames == 0 || frame < frames; ++frame) {
    const Uint64 start = SDL_GetPerformanceCounter();
    SDL_Event event;
    bool quit = false;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) quit = true;
    if (quit) break;
    glViewport(0, 0, width, height);
    glClearColor(0.56f, 0.84f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(frequency);
    if (frames != 1 && spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
