// The colour wheel's weighted colours, in pie order, and which colour a dial angle points at.
#pragma once

#include <vector>

#include "controls/PieColor.h"

namespace snail {

class PieColorSet {
 public:
  // The default wheel: red 20, green 20, red 20, yellow 0, white 60.
  PieColorSet() { InitColors(); }
  // Copies carry the colours and listen to their own weights, never to the original's.
  PieColorSet(const PieColorSet& other);
  PieColorSet& operator=(const PieColorSet& other);

  // A new list with the default entries, each weight change recomputing the boundaries.
  void InitColors();
  // Boundary i = boundary i−1 + weight i × 360 / (sum of weights); nothing for an empty list.
  void SetPieSlicesBoundaries();
  // The first colour whose boundary is at least |dialAngle| mod 360; white when none is.
  eColors GetColorByAngles(float dialAngle) const;
  float GetSumOfProbabilities() const;
  // Appends without a listener: its weight changes do not move the boundaries.
  void AddColor(PieColor myPieColor);

  std::vector<PieColor>& MyPieColors() { return MyPieColors_; }
  const std::vector<PieColor>& MyPieColors() const { return MyPieColors_; }

 private:
  void AttachListeners();

  std::vector<PieColor> MyPieColors_;
};

}  // namespace snail
