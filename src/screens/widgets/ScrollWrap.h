// Keeps a scrolling strip of repeating pieces in view: once it has moved one period to the left
// of where it started, it jumps back by that period, which looks the same.
#pragma once

#include "platform/core/Component.h"

namespace snail {

class ScrollWrap : public Behaviour<ScrollWrap> {
 public:
  float period = 200;  // layout: world units between two repeats of the strip
  void Start() override;
  void LateUpdate() override;

 private:
  float originX_ = 0;
};

}  // namespace snail
