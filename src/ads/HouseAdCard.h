// The house ad's full-screen card: kept over the main camera's whole view, whatever screen is
// behind it, with its close button at the view's top-right corner and its test tag at the
// bottom-left one.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace snail {

class HouseAdCard : public Behaviour<HouseAdCard> {
 public:
  // The card is laid out in units of a view 720 tall.
  static constexpr float kViewHeight = 720;
  // From the view's top-right corner (the close button) and bottom-left one (the test tag).
  Ref<GameObject> closeCorner, testCorner;
  void LateUpdate() override { Place(); }
  // Over the main camera's view, at once (the frame it shows in, a screen that just loaded).
  void Place();
};

// Closes the ad when touched (or clicked).
class AdCloseButton : public Behaviour<AdCloseButton> {
 public:
  std::function<void()> onClose;
  void OnTouchDown() override { Close(); }
  void OnMouseDown() override { Close(); }

 private:
  void Close() {
    if (onClose) onClose();
  }
};

}  // namespace snail
