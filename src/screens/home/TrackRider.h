// The home screen's snail: it slides forward while its track scrolls fast and idles when it rests.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace snail {

class Clip;
class LaneMovement;

class TrackRider : public Behaviour<TrackRider> {
 public:
  Ref<LaneMovement> track;       // layout
  std::vector<Ref<Clip>> clips;  // layout: body, antennae, helmet
  float forwardAbove = 60;       // layout: track speed (world units per second) to slide at
  void Update() override;

 private:
  bool forward_ = false;
};

}  // namespace snail
