// Everything the desktop draws with: font atlas, batched triangles, filter passes.
#include "platform/backend/gles2/GlGraphics.h"

#include <algorithm>

#include <GLES2/gl2.h>

#include <utility>

#include "platform/backend/gles2/FontFinder.h"
#include "platform/core/Log.h"

namespace snail {

// Sends each camera's drawing either straight into the window or through an offscreen scene that
// the filters then compose onto it. A frame runs BeginFrame, then BeginCamera, draws and EndCamera
// for each camera, then EndFrame, which leaves the picture waiting until Present. LimitRows and
// EndCamera work from the rectangle that BeginCamera stored.
bool GlGraphics::Init(std::function<void()> present, std::string& error) {
  present_ = std::move(present);
  if (auto choice = FindGameFont()) {
    std::string fontError;
    font_ = SdfFont::Load(choice->path, fontError);
    if (!font_)
      Log::Error("Text cannot be drawn: " + fontError);
    else if (choice->fallback)
      Log::Info("Comfortaa Bold is not installed (Debian package fonts-comfortaa): using " + choice->path.string());
  } else {
    Log::Error(
        "Text cannot be drawn: neither Comfortaa Bold (fonts-comfortaa) nor DejaVu Sans Bold (fonts-dejavu-core) is "
        "installed");
  }
  if (!batch_.Init(font_.get(), error)) return false;
  if (!post_.Init(error)) return false;
  // Mesa keeps its compiler's built-in functions (megabytes) until told it may let them go; the
  // filters' shaders, built on first use, bring them back for a moment.
  glReleaseShaderCompiler();
  return true;
}

void GlGraphics::BeginFrame(int width, int height) {
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  batch_.ResetStats();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width_, height_);
}

void GlGraphics::BeginCamera(std::optional<Color> clear, const FilterSettings& filters, int x, int y, int w, int h) {
  filters_ = filters;
  rect_[0] = x;
  rect_[1] = y;
  rect_[2] = w;
  rect_[3] = h;
  // Ready builds the filter shaders on first use; if that fails, the camera draws unfiltered into
  // the window.
  offscreen_ = filters.any() && post_.Ready();
  if (offscreen_) {
    post_.BeginScene(width_, height_);
    // Compose overwrites the rectangle without blending, so pixels left in the scene texture by an
    // earlier camera would show.
    if (!clear) clear = Color::Black();
  } else {
    Present();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width_, height_);
  }
  // Drawing stays inside the camera's rectangle.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  if (clear) {
    glClearColor(clear->r, clear->g, clear->b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  batch_.Begin(width_, height_);
}

void GlGraphics::LimitRows(int from, int to) {
  // Triangles batched so far belong to the old scissor, so they go out before it changes.
  batch_.Flush();
  // A camera at y 100, 200 high, limited to [50, 150) keeps rows 100 to 149. A range outside it
  // gives a negative height, raised to 0 because glScissor rejects negatives.
  const int y0 = std::max(from, rect_[1]), y1 = std::min(to, rect_[1] + rect_[3]);
  glScissor(rect_[0], y0, rect_[2], std::max(y1 - y0, 0));
  batch_.SetCountRows(static_cast<float>(y0), static_cast<float>(y1));
}

void GlGraphics::EndCamera() {
  batch_.End();
  glDisable(GL_SCISSOR_TEST);
  if (offscreen_) {
    // Composing writes into the window, so a waiting picture is shown first.
    Present();
    post_.Compose(filters_, 0, rect_[0], rect_[1], rect_[2], rect_[3]);
  }
  offscreen_ = false;
}

void GlGraphics::Present() {
  if (!presentPending_) return;
  presentPending_ = false;
  if (present_) present_();
}

}  // namespace snail
