// Keeps an idle menu piece alive: a slow bob up and down around its place.
#pragma once

#include "platform/core/Component.h"

namespace snail {

class Bob : public Behaviour<Bob> {
 public:
  float amplitude = 6;  // layout: local units
  float period = 2.4f;  // layout: seconds per bob
  float phase = 0;      // layout: fraction of a period
  void Update() override;

 private:
  float elapsed_ = 0;
  float last_ = 0;  // the offset applied last frame, taken back before the next
};

}  // namespace snail
