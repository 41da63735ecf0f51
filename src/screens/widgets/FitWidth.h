// Shrinks a text label whose line would run past a width (a long name in a score row), keeping
// its left end where it is.
#pragma once

#include "platform/core/Component.h"

namespace snail {

class FitWidth : public Behaviour<FitWidth> {
 public:
  float maxWidth = 360;  // layout: local units
  // The typeface's mean advance as a share of the font size, for capitals, digits and punctuation.
  static constexpr float kMeanAdvance = 0.6f;
  void LateUpdate() override;
};

}  // namespace snail
