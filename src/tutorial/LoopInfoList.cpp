// The tutorial's loop table.
#include "tutorial/LoopInfoList.h"

namespace snail {

// Hands out one shared table in which a row's position is its loop number: TutorialGuide indexes
// it with the script's current loop number and singles out 22, so inserted or reordered rows
// change what it shows.
const std::vector<LoopInfo>& LoopInfoList::MyLoopInfoList() {
  using C = LoopInfo::ConditionType;
  // Row 1 plays from 183 and its tap window opens at 210, before the repeat start 214; rows with
  // equal start and end, such as 230, 230, hold one frame.
  static const std::vector<LoopInfo> list = {
      {C::specificClick, 0, 131, 181, 131, 149},  // 0
      {C::specificClick, 183, 214, 220, 210, 220},
      {C::click, 218, 230, 230},
      {C::click, 230, 240, 240},
      {C::click, 240, 250, 250},
      {C::click, 250, 260, 260},  // 5
      {C::click, 260, 270, 270},
      {C::charged, 280, 284, 352},
      {C::specificClick, 352, 378, 378, 376, 380},
      {C::click, 378, 388, 388},
      {C::click, 388, 398, 398},  // 10
      {C::click, 398, 408, 408},
      {C::click, 408, 418, 418},
      {C::hidden, 418, 450, 480},
      {C::click, 480, 513, 513},
      {C::click, 513, 538, 538},  // 15
      {C::click, 538, 550, 550},
      {C::click, 550, 560, 560},
      {C::click, 560, 570, 570},
      {C::click, 570, 580, 580},
      {C::click, 580, 590, 590},  // 20
      {C::click, 590, 600, 600},
      {C::touchArea, 600, 630, 677},
      {C::touchArea, 677, 711, 715},
  };
  return list;
}

}  // namespace snail
