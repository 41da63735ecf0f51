// Builds the colour wheel's pie from its colour set.
#include "controls/PieChartMeshController.h"

#include "controls/PieChartMesh.h"
#include "controls/PieColorSet.h"
#include "platform/core/Engine.h"

namespace snail {

void PieChartMeshController::NewPie(const PieColorSet& myPieColorSet) {
  // One builder at a time: the one of an earlier pie goes (it would only sit on the object).
  if (mPieChart) Destroy(*mPieChart);
  mPieChart = &gameObject().AddComponent<PieChartMesh>();
  mPieChart->Init(mData, 100, 0, 100, {});
  std::vector<float> weights;
  for (const PieColor& color : myPieColorSet.MyPieColors()) weights.push_back(color.ColorProbability());
  mData = InitColorValues(weights);
  mPieChart->Init(weights);
  mPieChart->Draw();
}

}  // namespace snail
