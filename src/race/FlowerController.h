// Scatters random flowers along the race field when the race screen starts: five bands above and
// five below the controller's line, one flower per slice of the field in each band.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "race/OffscreenBreathing.h"

namespace snail {

class FlowerController : public Behaviour<FlowerController> {
 public:
  // The bands' distances from the controller's line, in order.
  static constexpr float kBandOffsets[] = {200, 800, 1400, 2000, 2600};

  Ref<GameObject> flowerParentInHierarchy;  // layout
  Ref<GameObject> Field;                    // layout: its sprite's width sets the spread
  std::vector<Ref<GameObject>> Flower;      // layout: templates to pick from
  int minNumberOfFlowers = 10;
  int maxNumberOfFlowers = 15;
  int numberOfFlowers = 0;
  int StartOffset = -6000;  // x where the spread begins
  float fieldLength = 0;

  // After the race controller has stretched the field.
  void Start() override;
  void GenerateFlowers(float OffsetY);

  // Sleeps the flowers far outside the view (after every Update, so each has breathed this frame).
  void LateUpdate() override { offscreen_.LateUpdate(); }

 private:
  GameObject& Spawn(float x, float y);
  OffscreenBreathing offscreen_;
};

}  // namespace snail
