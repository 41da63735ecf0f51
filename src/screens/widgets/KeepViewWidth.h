// Keeps an orthographic camera's view at least as wide as it is at a given aspect: on a narrower
// window (a 4:3 tablet) the camera sees more above and below instead of less at the sides, so
// nothing at the sides is cut off or pushed under the controls.
#pragma once

#include "platform/core/Component.h"

namespace snail {

class KeepViewWidth : public Behaviour<KeepViewWidth> {
 public:
  // Layout: the camera's size (half the view's height, world units) at `aspect` and wider.
  float size = 500;
  float aspect = 16.0f / 9.0f;

  void Start() override { Fit(); }
  // Before the frame is drawn, so a window resized this frame is drawn fitted.
  void LateUpdate() override { Fit(); }
  void Fit();
};

}  // namespace snail
