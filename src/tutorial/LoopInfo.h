// One loop of the tutorial clip: the stretch of frames that repeats until its condition is met.
#pragma once

#include <cstdint>

namespace snail {

class LoopInfo {
 public:
  // What ends the loop.
  enum class ConditionType : std::int32_t {
    specificClick = 0,  // a tap while the clip's frame lies in the loop's window
    click = 1,          // a tap at any frame
    charged = 2,        // the button held until fully charged
    hidden = 3,         // the button left alone until the snail hides
    touchArea = 4,      // a touch on a tutorial touch area
  };

  ConditionType MyCondition = ConditionType::click;
  // Frames of the tutorial clip: where the clip plays from when the loop is entered, where it
  // jumps back to while the loop lasts, and the frame at or after which it jumps back.
  std::uint32_t StartAnimFrom = 0;
  std::uint32_t LoopStart = 0;
  std::uint32_t LoopEnd = 0;
  // The frames (both included) in which a tap counts, for specificClick only; 0 otherwise.
  std::uint32_t SpecificClickStart = 0;
  std::uint32_t SpecificClickEnd = 0;

  constexpr LoopInfo(ConditionType condition, std::uint32_t startAnimFrom, std::uint32_t loopStart,
                     std::uint32_t loopEnd)
      : MyCondition(condition), StartAnimFrom(startAnimFrom), LoopStart(loopStart), LoopEnd(loopEnd) {}
  constexpr LoopInfo(ConditionType condition, std::uint32_t startAnimFrom, std::uint32_t loopStart,
                     std::uint32_t loopEnd, std::uint32_t clickStart, std::uint32_t clickEnd)
      : MyCondition(condition),
        StartAnimFrom(startAnimFrom),
        LoopStart(loopStart),
        LoopEnd(loopEnd),
        SpecificClickStart(clickStart),
        SpecificClickEnd(clickEnd) {}
};

}  // namespace snail
