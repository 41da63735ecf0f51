// The palette of the eight snail colours, and the colours of the colour wheel.
#pragma once

#include <cstdint>

#include "platform/core/Color.h"

namespace snail {

// The profile stores the same number as its snail colour index.
enum class SnailColorType : std::int32_t {
  Teal = 0,
  Pink = 1,
  Orange = 2,
  Red = 3,
  Blue = 4,
  Green = 5,
  Yellow = 6,
  Purple = 7
};

// The colours of the colour wheel's sectors.
enum class eColors : std::int32_t { Red = 0, White = 1, Yellow = 2, Green = 3 };

class SnailColor {
 public:
  static constexpr int kCount = 8;

  static Color GetColor(SnailColorType snailColorType);
  // The profile's stored index 0 … 7; any other index is logged and gives white.
  static Color GetColor(int snailColorIndex);
};

}  // namespace snail
