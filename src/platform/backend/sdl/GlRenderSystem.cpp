// The engine's drawing on the desktop: every frame's cameras and drawables through GlGraphics.
#include "platform/backend/sdl/GlRenderSystem.h"

#include <memory>

#include "platform/backend/sdl/GlGraphics.h"
#include "platform/backend/sdl/SdlWindow.h"
#include "platform/core/Engine.h"

namespace snail {

GlRenderSystem& GlRenderSystem::Install(Engine& engine, GlGraphics& graphics, SdlWindow& window) {
  return engine.InstallSystem(std::make_unique<GlRenderSystem>(engine, graphics, window));
}

void GlRenderSystem::Draw() {
  if (!graphics_) return;
  int w = 0, h = 0;
  window_->DrawableSize(w, h);
  graphics_->BeginFrame(w, h);
  graphics_->BeginCamera(Color(0x3B / 255.0f, 0x2A / 255.0f, 0x5A / 255.0f), {});
  graphics_->EndCamera();
}

}  // namespace snail
