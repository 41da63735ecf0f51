// The page's canvas as the GL renderer's surface.
#include "platform/backend/web/CanvasSurface.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace snail {

std::unique_ptr<CanvasSurface> CanvasSurface::Open(const std::string& selector, const CanvasLimits& limits,
                                                   std::string& error) {
  std::unique_ptr<CanvasSurface> surface(new CanvasSurface());
  surface->selector_ = selector;
  surface->limits_ = limits;
  // page.js makes the context before the game has arrived, with these same settings; the game
  // takes that one over (the settings below apply where the page made none).
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = false;
  attributes.depth = false;
  attributes.stencil = false;
  // Every shape brings its own one-pixel soft border, as on the desktop, whose window has no
  // multisampling either: a multisampled buffer would only cost memory and fill time.
  attributes.antialias = false;
  attributes.majorVersion = 1;
  attributes.minorVersion = 0;
  // Asking for every extension the browser has costs a round trip to the GPU process each (a
  // quarter of the page's start on a phone); the renderer needs one, turned on below.
  attributes.enableExtensionsByDefault = false;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(selector.c_str(), &attributes);
  if (context <= 0) {
    error = "the browser gives no WebGL on " + selector + " (error " + std::to_string(context) + ")";
    return nullptr;
  }
  surface->context_ = static_cast<int>(context);
  if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    error = "cannot make the WebGL context current";
    return nullptr;
  }
  // The glyph shader's smoothing (where the browser has it; the renderer asks GL_EXTENSIONS).
  emscripten_webgl_enable_extension(context, "OES_standard_derivatives");
  surface->FollowPageSize();
  return surface;
}

CanvasSurface::~CanvasSurface() {
  if (context_ > 0) emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

void CanvasSurface::PageSize(double& width, double& height) const { CssSize(selector_, width, height); }

void CanvasSurface::CssSize(const std::string& selector, double& width, double& height) {
  width = 1;
  height = 1;
  emscripten_get_element_css_size(selector.c_str(), &width, &height);
  width = std::max(width, 1.0);
  height = std::max(height, 1.0);
}

void CanvasSurface::FitToPage(const std::string& selector, const CanvasLimits& limits, int& width, int& height) {
  double cssWidth = 1, cssHeight = 1;
  CssSize(selector, cssWidth, cssHeight);
  BufferSize(cssWidth, cssHeight, emscripten_get_device_pixel_ratio(), limits, width, height);
  int now[2] = {0, 0};
  emscripten_get_canvas_element_size(selector.c_str(), &now[0], &now[1]);
  if (width != now[0] || height != now[1]) emscripten_set_canvas_element_size(selector.c_str(), width, height);
}

void CanvasSurface::BufferSize(double cssWidth, double cssHeight, double pixelRatio, const CanvasLimits& limits,
                               int& width, int& height) {
  double ratio = std::max(std::min(pixelRatio, limits.maxPixelRatio), 1.0);
  double pixels = cssWidth * cssHeight * ratio * ratio;
  // A large screen (a desktop monitor at ratio 2) keeps its aspect at the pixel budget, but never
  // drops below one buffer pixel per CSS pixel.
  if (limits.maxPixels > 0 && pixels > limits.maxPixels)
    ratio = std::max(ratio * std::sqrt(limits.maxPixels / pixels), std::min(pixelRatio, 1.0));
  width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
}

void CanvasSurface::FollowPageSize() { FitToPage(selector_, limits_, width_, height_); }

void CanvasSurface::DrawableSize(int& width, int& height) const {
  width = width_;
  height = height_;
}

}  // namespace snail
