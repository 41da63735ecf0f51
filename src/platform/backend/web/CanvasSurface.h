// The page's canvas as the GL renderer's surface: a WebGL 1 context whose drawing buffer follows the
// canvas's size on the page times the device's pixel ratio, so the picture is sharp on phones.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/gles2/GlSurface.h"

namespace snail {

class CanvasSurface final : public GlSurface {
 public:
  // Creates the WebGL context on the canvas named by the CSS selector and makes it current. Empty
  // (with `error`) when the browser gives no WebGL.
  static std::unique_ptr<CanvasSurface> Open(const std::string& selector, std::string& error);
  CanvasSurface(const CanvasSurface&) = delete;
  CanvasSurface& operator=(const CanvasSurface&) = delete;
  ~CanvasSurface() override;

  // Sets the drawing buffer to the canvas's page size times the pixel ratio; call once a frame.
  void FollowPageSize();
  void DrawableSize(int& width, int& height) const override;
  // The canvas's size on the page, in the CSS pixels that touch and mouse positions come in.
  void PageSize(double& width, double& height) const;
  const std::string& selector() const { return selector_; }

 private:
  CanvasSurface() = default;

  std::string selector_;
  int context_ = 0;
  int width_ = 1, height_ = 1;
};

}  // namespace snail
