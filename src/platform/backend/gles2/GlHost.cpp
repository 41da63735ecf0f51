// The GL host of the desktop window and the page.
#include "platform/backend/gles2/GlHost.h"

#include <GLES2/gl2.h>

#include "platform/backend/gles2/GlGraphics.h"
#include "platform/backend/gles2/GlRenderer.h"
#include "platform/backend/gles2/GlSurface.h"
#include "platform/backend/openal/OpenAlOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Display.h"
#include "platform/render/NullRenderer.h"

namespace snail {

// Connects an engine that outlives it to a GL renderer and a sound device. Open builds the
// graphics, installs the renderer that draws through them and then sizes the display; OpenSound
// adds the sound later. The destructor takes both out of the engine before freeing the graphics.
GlHost::GlHost(Engine& engine, GlSurface& surface) : engine_(engine), surface_(surface) {}

GlHost::~GlHost() {
  // The renderer was installed with a reference to the graphics, so it is replaced before they go.
  // When Open fails at Init, renderer_ is still null and the engine keeps the renderer it had.
  if (renderer_) engine_.InstallSystem<Renderer>(std::make_unique<NullRenderer>());
  if (sound_) AudioOutput::SilenceInPlaceOf(*sound_);
  graphics_.reset();
}

std::unique_ptr<GlHost> GlHost::Open(Engine& engine, GlSurface& surface, std::function<void()> present,
                                     const std::string& label, const std::string& driver, std::string& error) {
  std::unique_ptr<GlHost> host(new GlHost(engine, surface));
  host->graphics_ = std::make_unique<GlGraphics>();
  if (!host->graphics_->Init(std::move(present), error)) return nullptr;
  int w = 0, h = 0;
  surface.DrawableSize(w, h);
  const char* gl = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  Log::Info(label + " " + std::to_string(w) + " x " + std::to_string(h) + " on " +
            (driver.empty() ? "" : driver + ", ") + (gl ? gl : "unknown GL"));
  host->renderer_ = &GlRenderer::Install(engine, *host->graphics_, surface);
  host->FollowSurfaceSize();
  return host;
}

void GlHost::OpenSound() {
  if (soundOpened_) return;
  // Set before the attempt, so a missing device is not tried again.
  soundOpened_ = true;
  sound_ = OpenAlOutput::Install(engine_);
}

void GlHost::FollowSurfaceSize() {
  int w = 1, h = 1;
  surface_.DrawableSize(w, h);
  engine_.System<Display>().SetSize(w, h);
}

}  // namespace snail
