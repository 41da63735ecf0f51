// What the desktop window and the page share around the engine: the GL ES 2.0 renderer drawing
// into their surface, the sound device opened when the backend says, the display kept at the
// surface's size, and the tear-down.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace snail {

class Engine;
class GlGraphics;
class GlRenderer;
class GlSurface;
class OpenAlOutput;

class GlHost {
 public:
  // Needs the surface's GL ES 2.0 context current; `present` shows its finished picture. Logs the
  // surface as "<label> W x H on [<driver>, ]<GL renderer>". Empty (with `error`) when the shaders
  // cannot be built.
  static std::unique_ptr<GlHost> Open(Engine& engine, GlSurface& surface, std::function<void()> present,
                                      const std::string& label, const std::string& driver, std::string& error);
  // The engine outlives its backend: it is left a renderer that draws nothing and an output that
  // plays nothing, and the GL objects go while their context is still current.
  ~GlHost();
  GlHost(const GlHost&) = delete;
  GlHost& operator=(const GlHost&) = delete;

  // The sound device, opened once (later calls do nothing): the game is silent until then, because
  // opening it can take longer than a frame, and a browser allows sound only after a gesture.
  void OpenSound();
  bool soundOpened() const { return soundOpened_; }
  // Null until the sound is opened, and where there is no device.
  OpenAlOutput* sound() const { return sound_; }

  // The display has the surface's size from this frame on (after a resize, a rotation, F11).
  void FollowSurfaceSize();

  GlGraphics& graphics() { return *graphics_; }
  GlRenderer& renderer() { return *renderer_; }

 private:
  GlHost(Engine& engine, GlSurface& surface);

  Engine& engine_;
  GlSurface& surface_;
  std::unique_ptr<GlGraphics> graphics_;
  GlRenderer* renderer_ = nullptr;
  OpenAlOutput* sound_ = nullptr;
  bool soundOpened_ = false;
};

}  // namespace snail
