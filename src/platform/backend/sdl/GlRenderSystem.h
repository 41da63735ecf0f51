// The engine's drawing on the desktop: every frame's cameras and drawables through GlGraphics.
#pragma once

#include "platform/core/EngineSystem.h"

namespace snail {

class Engine;
class GlGraphics;
class SdlWindow;

class GlRenderSystem : public EngineSystem {
 public:
  GlRenderSystem(Engine& engine, GlGraphics& graphics, SdlWindow& window)
      : engine_(engine), graphics_(&graphics), window_(&window) {}
  // Makes `engine` draw through the window.
  static GlRenderSystem& Install(Engine& engine, GlGraphics& graphics, SdlWindow& window);

  void Draw() override;
  // The window is going away: draw nothing from now on.
  void Detach() {
    graphics_ = nullptr;
    window_ = nullptr;
  }

 private:
  Engine& engine_;
  GlGraphics* graphics_;
  SdlWindow* window_;
};

}  // namespace snail
