// The size in pixels of what the game is drawn into: the window, or a screenshot headless.
#pragma once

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

 private:
  int width_ = kDefaultWidth;
  int height_ = kDefaultHeight;
};

}  // namespace snail
