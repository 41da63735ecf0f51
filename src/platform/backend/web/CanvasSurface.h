// The page's canvas as the GL renderer's surface: a WebGL 1 context whose drawing buffer follows the
// canvas's size on the page times the device's pixel ratio, up to a cap, so the picture is sharp on
// phones without filling more pixels than the eye can tell apart.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/gles2/GlSurface.h"

namespace snail {

// How large the drawing buffer may grow. Past a pixel ratio of 2 a phone's screen shows no more
// detail to the eye, yet every frame fills (2.25 times at 3) more pixels; the page scales the
// buffer up to the canvas's size.
struct CanvasLimits {
  double maxPixelRatio = 2;
  double maxPixels = 2.5e6;
};

class CanvasSurface final : public GlSurface {
 public:
  // Creates the WebGL context on the canvas named by the CSS selector and makes it current. Empty
  // (with `error`) when the browser gives no WebGL.
  static std::unique_ptr<CanvasSurface> Open(const std::string& selector, const CanvasLimits& limits,
                                             std::string& error);
  CanvasSurface(const CanvasSurface&) = delete;
  CanvasSurface& operator=(const CanvasSurface&) = delete;
  ~CanvasSurface() override;

  // The drawing buffer's size for a canvas of `cssWidth` × `cssHeight` CSS pixels at the device's
  // `pixelRatio`, within `limits`: the aspect is kept, and the budget never takes it below one
  // buffer pixel per CSS pixel.
  static void BufferSize(double cssWidth, double cssHeight, double pixelRatio, const CanvasLimits& limits, int& width,
                         int& height);
  // Sets the drawing buffer of the canvas named by `selector` to its page size times the (capped)
  // pixel ratio, `width` × `height`, where it is not that size already (setting the size clears
  // and reallocates the buffer even when it does not change).
  static void FitToPage(const std::string& selector, const CanvasLimits& limits, int& width, int& height);
  // FitToPage on this surface's canvas; call once a frame.
  void FollowPageSize();
  void DrawableSize(int& width, int& height) const override;
  // The browser shows a canvas's last picture until it is drawn into again.
  bool keepsLastPicture() const override { return true; }
  // The canvas's size on the page, in the CSS pixels that touch and mouse positions come in.
  void PageSize(double& width, double& height) const;
  const std::string& selector() const { return selector_; }

 private:
  CanvasSurface() = default;
  static void CssSize(const std::string& selector, double& width, double& height);

  std::string selector_;
  CanvasLimits limits_;
  int context_ = 0;
  int width_ = 1, height_ = 1;
};

}  // namespace snail
