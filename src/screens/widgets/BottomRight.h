// Puts its object at the bottom right corner of the main camera's view on its first frame.
#pragma once

#include "platform/core/Component.h"

namespace snail {

class BottomRight : public Behaviour<BottomRight> {
 public:
  Transform* MyRT = nullptr;  // its own transform, which lives as long as it does
  void Start() override;
};

}  // namespace snail
