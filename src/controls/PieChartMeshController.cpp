// Builds the colour wheel's pie from its colour set.
#include "controls/PieChartMeshController.h"

#include <cmath>
#include <numbers>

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
  PlaceCues(myPieColorSet);
}

void PieChartMeshController::PlaceCues(const PieColorSet& myPieColorSet) {
  for (const Ref<GameObject>& cue : Cues)
    if (cue) Destroy(*cue);
  Cues.clear();
  Transform* wheel = transform().parent();
  if (!wheel) return;
  // Colour i covers the clockwise angles from the one before's boundary to its own, from straight up.
  float from = 0;
  for (const PieColor& color : myPieColorSet.MyPieColors()) {
    const float to = color.PieSliceBoundaryMax();
    const GameObject* mark = color.EColorName() == eColors::Green ? ForwardCue.get()
                             : color.EColorName() == eColors::Red ? BackCue.get()
                                                                  : nullptr;
    if (mark && to - from >= MinCueDegrees) {
      const float middle = (from + to) * 0.5f * std::numbers::pi_v<float> / 180;
      GameObject& cue = Instantiate(*mark, wheel);
      cue.SetActive(true);
      cue.transform().SetLocalPosition({CueRadius * std::sin(middle), CueRadius * std::cos(middle), 0});
      Cues.emplace_back(&cue);
    }
    from = to;
  }
}

}  // namespace snail
