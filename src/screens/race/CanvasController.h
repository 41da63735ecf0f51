// Shows the buttons under it only once the race has ended.
#pragma once

#include "platform/core/Component.h"

namespace snail {

class CanvasController : public Behaviour<CanvasController> {
 public:
  void Update() override;
  // Every direct child is made active exactly when `isVisible`.
  void makeButtonsVisible(bool isVisible);
};

}  // namespace snail
