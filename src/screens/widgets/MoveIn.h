// A screen's opening move: its object slides in from an offset with a small overshoot.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace snail {

class MoveIn : public Behaviour<MoveIn> {
 public:
  Vector3 from{0, -200, 0};  // layout: the offset it starts at, local units
  float seconds = 0.45f;     // layout: the move's length
  float delay = 0;           // layout: seconds before it starts
  void Start() override;
  void Update() override;

 private:
  Vector3 rest_{};
  float elapsed_ = 0;
  bool done_ = false;
};

}  // namespace snail
