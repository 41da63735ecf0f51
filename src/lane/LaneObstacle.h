// Something that stands in a snail's way on its lane (a barrier) until the snail breaks it.
#pragma once

#include "platform/core/Component.h"

namespace snail {

class LaneObstacle : public Component {
 public:
  // The snail facing it broke it (a full charge fired).
  virtual void Break() = 0;
};

}  // namespace snail
