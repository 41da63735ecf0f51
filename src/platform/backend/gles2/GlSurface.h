// What the GL renderer draws into: a window's GL ES 2.0 drawable (SDL's on the desktop, a canvas in
// the browser), whose size it reads every frame.
#pragma once

namespace snail {

class GlSurface {
 public:
  virtual ~GlSurface() = default;
  // The size of the GL drawable in pixels (may differ from the window size on high-density screens).
  virtual void DrawableSize(int& width, int& height) const = 0;
  // True when a frame drawn with no GL call leaves the last picture on show (a browser's canvas);
  // a window's buffers, swapped every frame, do not.
  virtual bool keepsLastPicture() const { return false; }
};

}  // namespace snail
