// Marks one half of the bonus pickup: the side (player) it belongs to. Its object carries the clip
// that shows the half in that player's colour.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace snail {

class BonusSideTouchDetector : public Behaviour<BonusSideTouchDetector> {
 public:
  std::int32_t MySide = 0;  // layout: 0 or 1
};

}  // namespace snail
