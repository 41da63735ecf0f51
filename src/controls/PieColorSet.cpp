// The colour wheel's weighted colours.
#include "controls/PieColorSet.h"

#include <cmath>

namespace snail {

PieColorSet::PieColorSet(const PieColorSet& other) : MyPieColors_(other.MyPieColors_) { AttachListeners(); }

PieColorSet& PieColorSet::operator=(const PieColorSet& other) {
  if (this != &other) {
    MyPieColors_ = other.MyPieColors_;
    AttachListeners();
  }
  return *this;
}

void PieColorSet::InitColors() {
  MyPieColors_ = {
      PieColor(eColors::Red, 20),   PieColor(eColors::Green, 20), PieColor(eColors::Red, 20),
      PieColor(eColors::Yellow, 0), PieColor(eColors::White, 60),
  };
  AttachListeners();
  SetPieSlicesBoundaries();
}

void PieColorSet::AttachListeners() {
  // The colours live in this set's vector; the listener reaches them through `this`, which a copy
  // re-points by attaching its own.
  for (PieColor& color : MyPieColors_)
    color.AddListenerOnColorProbebabilityChanged([this] { SetPieSlicesBoundaries(); });
}

void PieColorSet::SetPieSlicesBoundaries() {
  if (MyPieColors_.empty()) return;
  const float degreesPerWeight = 360.0f / GetSumOfProbabilities();
  float previous = 0;
  for (PieColor& color : MyPieColors_) {
    previous = previous + degreesPerWeight * color.ColorProbability();
    color.SetPieSliceBoundaryMax(previous);
  }
}

eColors PieColorSet::GetColorByAngles(float dialAngle) const {
  const float a = std::fmod(std::fabs(dialAngle), 360.0f);
  for (const PieColor& color : MyPieColors_)
    if (color.PieSliceBoundaryMax() >= a) return color.EColorName();
  return eColors::White;
}

float PieColorSet::GetSumOfProbabilities() const {
  float sum = 0;
  for (const PieColor& color : MyPieColors_) sum += color.ColorProbability();
  return sum;
}

void PieColorSet::AddColor(PieColor myPieColor) {
  // Copied, not moved: a copy made by AddColor carries no listener.
  // NOLINTNEXTLINE(performance-unnecessary-value-param)
  MyPieColors_.push_back(PieColor(static_cast<const PieColor&>(myPieColor)));
}

}  // namespace snail
