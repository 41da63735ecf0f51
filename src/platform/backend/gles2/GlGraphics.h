// Everything the desktop draws with, in one place: the font atlas, the batched triangle renderer and
// the filter passes, used camera by camera within a frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/gles2/FilterSettings.h"
#include "platform/backend/gles2/GlBatchRenderer.h"
#include "platform/backend/gles2/GlPostProcess.h"
#include "platform/backend/gles2/SdfFont.h"
#include "platform/core/Color.h"
#include "platform/render/draw/Affine2.h"
#include "platform/render/draw/DrawList.h"

namespace snail {

class GlGraphics {
 public:
  // Needs a current GL ES 2.0 context. `present` shows the window's finished picture (swaps its
  // buffers). Looks up the game font (one log line for the fallback, an error line when there is
  // none: text is then not drawn). False (with `error`) when the shaders cannot be built.
  bool Init(std::function<void()> present, std::string& error);

  // The font that canvases lay text out with (null when none was found).
  SdfFont* font() { return font_.get(); }

  void BeginFrame(int width, int height);
  // Starts a camera drawing into the window's rectangle (x, y, w, h) in pixels from the bottom left:
  // cleared to `clear` if given; with filters on it draws offscreen first.
  void BeginCamera(std::optional<Color> clear, const FilterSettings& filters, int x, int y, int w, int h);
  // The whole window.
  void BeginCamera(std::optional<Color> clear, const FilterSettings& filters) {
    BeginCamera(clear, filters, 0, 0, width_, height_);
  }
  // `toPixels` maps the list's canvas units to framebuffer pixels (y up from the bottom left).
  void Draw(const DrawList& list, const Affine2& toPixels, Color multiply = Color::White(),
            Color add = Color::Clear()) {
    batch_.Add(list, toPixels, multiply, add);
  }
  // The same for a list kept unchanged over frames, drawn from its copy on the GPU (see
  // GlBatchRenderer::AddStatic); Release frees that copy when the list goes.
  void DrawKept(const DrawList& list, GpuListHandle& handle, const Affine2& toPixels, Color multiply = Color::White(),
                Color add = Color::Clear()) {
    batch_.AddStatic(list, handle, toPixels, multiply, add);
  }
  void Release(GpuListHandle& handle) { batch_.Release(handle); }
  // What is drawn from now on stays within pixel rows [from, to) of the camera's rectangle (from
  // the bottom; INT_MIN, INT_MAX: all of it again).
  void LimitRows(int from, int to);
  GlBatchRenderer& batch() { return batch_; }
  const GlBatchRenderer& batch() const { return batch_; }
  // Draws the camera's batch and applies its filters onto the window.
  void EndCamera();
  // The window's picture of this frame is complete. It is shown by Present, or else just before the
  // next frame first draws into the window: a frame that begins with a filtered camera then builds
  // its offscreen scene while the driver is still finishing the last one's filters, which on a
  // software renderer is most of a frame's time.
  void EndFrame() { presentPending_ = true; }
  // Shows a finished picture that is still waiting (nothing otherwise).
  void Present();

  int width() const { return width_; }
  int height() const { return height_; }
  int drawCalls() const { return batch_.drawCallsLastFrame(); }

 private:
  std::unique_ptr<SdfFont> font_;
  GlBatchRenderer batch_;
  GlPostProcess post_;
  FilterSettings filters_;
  std::function<void()> present_;
  bool presentPending_ = false;
  bool offscreen_ = false;
  int rect_[4] = {0, 0, 1, 1};
  int width_ = 1, height_ = 1;
};

}  // namespace snail
