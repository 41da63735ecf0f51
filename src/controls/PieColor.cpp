// One colour of the colour wheel.
#include "controls/PieColor.h"

namespace snail {

PieColor& PieColor::operator=(const PieColor& other) {
  EColorName_ = other.EColorName_;
  colorProbability = other.colorProbability;
  PieSliceBoundaryMax_ = other.PieSliceBoundaryMax_;
  OnColorProbabilityChanged = GameEventHandler();  // listeners stay with the original
  return *this;
}

void PieColor::SetColorProbability(float probability) {
  colorProbability = probability;
  OnColorProbabilityChanged.Invoke();
}

}  // namespace snail
