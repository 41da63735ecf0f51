// The size in pixels of what the game is drawn into: the window, or a screenshot headless.
#pragma once

#include <utility>

#include "platform/core/EngineSystem.h"

namespace snail {

class Engine;

// Set by the backend (the window's drawable size, again after every resize); headless it stays at
// 1280 × 720. Cameras read it for their pixel rectangles and default aspect ratio.
class Display final : public EngineSystem {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  explicit Display(Engine& /*engine*/) {}

  // The running engine's display, made on first use.
  static Display& Current();

  int width() const { return width_; }
  int height() const { return height_; }
  // Sizes below one pixel are taken as one, so conversions never divide by zero.
  void SetSize(int width, int height);

  // The game's word that this frame would draw exactly the picture of the last one (a still card
  // over a held game): a surface that keeps showing its last picture (the page's canvas) is then
  // not drawn, sparing the phone a full-screen fill a frame. Holds for the coming frame only;
  // the renderer takes it (a renderer that cannot keep a picture draws anyway).
  void RepeatLastPicture() { repeatLastPicture_ = true; }
  bool TakeRepeatLastPicture() { return std::exchange(repeatLastPicture_, false); }

 private:
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
  bool repeatLastPicture_ = false;
};

}  // namespace snail
