// The tutorial's fixed table of 24 loops, in the order the player meets them.
#pragma once

#include <vector>

#include "tutorial/LoopInfo.h"

namespace snail {

class LoopInfoList {
 public:
  // Built once, on first use, and never changed. Its frame numbers are those of the tutorial clip
  // (art/tutorial/TutorialFilm.h), overlaps and gaps included: loop 2 starts inside loop 1's
  // stretch, and frames 271 … 279 are never shown.
  static const std::vector<LoopInfo>& MyLoopInfoList();
};

}  // namespace snail
