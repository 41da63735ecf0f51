// The game in a browser page: the frame loop on the page's animation frames, drawing into the
// canvas through WebGL, the page's input, and sound once the player has touched the page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend/web/CanvasSurface.h"

namespace snail {

class Engine;

struct WebOptions {
  std::string canvas = "#canvas";  // CSS selector of the canvas to draw into
  int homeScreen = -1;             // the browser's back there leaves the page
  int passingScreen = -1;          // a screen never gone back to: the next one takes its history entry
  CanvasLimits canvasLimits;       // the drawing buffer's largest pixel ratio and size
};

class WebBackend {
 public:
  // A frame longer than this (a tab in the background, a stall) counts as this long.
  static constexpr float kLongestFrame = 0.1f;
  // Frames over which the page's figure of the frame's own work is averaged.
  static constexpr int kFramesPerFigure = 60;

  // Makes the engine draw, hear and listen through the page. Empty (with `error`) without WebGL.
  static std::unique_ptr<WebBackend> Open(Engine& engine, const WebOptions& options, std::string& error);
  ~WebBackend();

  // Renders up to `glyphs` glyphs of the text labels in the world (shown or hidden) that the
  // font has not rendered yet, so that the first frame need not render them all at once; true
  // once every label's glyphs are in.
  bool PrepareText(int glyphs);
  // One frame of `deltaTime` seconds (clamped to kLongestFrame).
  void Frame(float deltaTime);
  std::int64_t framesRun() const;
  // The page went to the background (true) or came back: the clock and the sound wait meanwhile.
  void SetHidden(bool hidden);

 private:
  struct Parts;
  explicit WebBackend(Engine& engine);
  std::unique_ptr<Parts> parts_;
};

}  // namespace snail
