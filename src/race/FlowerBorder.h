// A border of flowers along both edges of the grass in view, from behind the start to past the
// finish line, in a fixed irregular rhythm: the scattered flowers stay sparse near the lanes.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "race/OffscreenBreathing.h"

namespace snail {

class FlowerBorder : public Behaviour<FlowerBorder> {
 public:
  std::vector<Ref<GameObject>> Flower;  // templates to pick from, by kind
  Ref<GameObject> FinishLineObject;     // the border ends a little past it
  float From = -6000;                   // x of the first flower
  float PastFinish = 2000;              // how far beyond the finish line the border goes on
  float Spacing = 380;                  // x between two flowers of a row
  float UpperY = 250, LowerY = -330;    // the rows: the hills' foot above, before the sand below

  // After the race controller has placed the finish line, so the border fits this race's field.
  void Start() override;

  // Sleeps the flowers far outside the view (after every Update, so each has breathed this frame).
  void LateUpdate() override { offscreen_.LateUpdate(); }

 private:
  OffscreenBreathing offscreen_;
};

}  // namespace snail
