// Keeps a menu piece at its place of the view when the window changes shape (a window dragged
// narrower, full screen switched on): a point of the view plus an offset, and optionally a width
// that follows the view's.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace snail {

class ViewAnchor : public Behaviour<ViewAnchor> {
 public:
  // Layout: (0, 0) the view's bottom-left … (1, 1) its top-right, and an offset in world units.
  Vector2 anchor{0.5f, 0.5f};
  Vector2 offset{};
  // Layout: when above 0, the horizontal scale becomes (view width + stretchMargin) / this.
  float stretchWidth = 0;
  float stretchMargin = 0;
  // Places it again whenever the view's size changes (the builder placed it for the first one); in
  // between the piece may move on its own (an opening move, a bob).
  void Start() override;
  void LateUpdate() override;

 private:
  void Place(Vector2 view);
  Vector2 placedFor_{};
};

}  // namespace snail
