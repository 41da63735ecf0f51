// Builds the colour wheel's pie from its colour set, one sub-mesh per colour in list order.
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

  void NewPie(const PieColorSet& myPieColorSet);
  static std::vector<float> InitColorValues(const std::vector<float>& ColorData) { return ColorData; }
};

}  // namespace snail
