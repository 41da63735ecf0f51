// The page's canvas as the GL renderer's surface.
#include "platform/backend/web/CanvasSurface.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace snail {

// Ties a WebGL context to a page canvas and keeps its drawing buffer at the canvas's size in
// device pixels. Open makes the context current and sizes the buffer once; after that
// FollowPageSize measures through PageSize, and DrawableSize reports the size last stored.
std::unique_ptr<CanvasSurface> CanvasSurface::Open(const std::string& selector, std::string& error) {
  std::unique_ptr<CanvasSurface> surface(new CanvasSurface());
  surface->selector_ = selector;
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = false;
  attributes.depth = false;
  attributes.stencil = false;
  attributes.antialias = true;
  // WebGL 1 is the browser's counterpart of OpenGL ES 2.0.
  attributes.majorVersion = 1;
  attributes.minorVersion = 0;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector.c_str(), &attributes);
  if (context <= 0) {
    error = "the browser gives no WebGL on " + selector + " (error " + std::to_string(context) + ")";
    return nullptr;
  }
  // Stored before the next check, so a failure there still destroys the context through the
  // destructor.
  surface->context_ = static_cast<int>(context);
  if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    error = "cannot make the WebGL context current";
    return nullptr;
  }
  surface->FollowPageSize();
  return surface;
}

CanvasSurface::~CanvasSurface() {
  if (context_ > 0) emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

void CanvasSurface::PageSize(double& width, double& height) const {
  width = 1;
  height = 1;
  emscripten_get_element_css_size(selector_.c_str(), &width, &height);
  width = std::max(width, 1.0);
  height = std::max(height, 1.0);
}

void CanvasSurface::FollowPageSize() {
  double cssWidth = 1, cssHeight = 1;
  PageSize(cssWidth, cssHeight);
  double ratio = std::max(emscripten_get_device_pixel_ratio(), 1.0);
  // A canvas 390 CSS pixels wide at ratio 2 gets a buffer 780 wide.
  int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  // Setting a canvas's size clears it even when nothing changes, so equal sizes stop here.
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  emscripten_set_canvas_element_size(selector_.c_str(), width, height);
}

void CanvasSurface::DrawableSize(int& width, int& height) const {
  width = width_;
  height = height_;
}

}  // namespace snail
