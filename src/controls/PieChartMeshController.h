// Builds the colour wheel's pie from its colour set, one sub-mesh per colour in list order, and puts
// each forward (green) and back (red) slice's symbol on it.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace snail {

class PieChartMesh;
class PieColorSet;

class PieChartMeshController : public Behaviour<PieChartMeshController> {
 public:
  Ref<PieChartMesh> mPieChart;
  // The weights last drawn.
  std::vector<float> mData;
  // Layout: the symbols of the forward and back slices (templates), copied into the pie's parent
  // (the wheel: upright, whatever the pie's own turn and mirroring) at CueRadius from its middle,
  // in the middle of each slice at least MinCueDegrees wide. Without them the pie has no symbols.
  Ref<GameObject> ForwardCue;
  Ref<GameObject> BackCue;
  float CueRadius = 0;
  float MinCueDegrees = 20;
  // The symbols on the pie now.
  std::vector<Ref<GameObject>> Cues;

  void NewPie(const PieColorSet& myPieColorSet);
  static std::vector<float> InitColorValues(const std::vector<float>& ColorData) { return ColorData; }

 private:
  void PlaceCues(const PieColorSet& myPieColorSet);
};

}  // namespace snail
