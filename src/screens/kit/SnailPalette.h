// The eight snail colours as one array, for pictures that show them all.
#pragma once

#include <array>

#include "common/SnailColor.h"

namespace snail {

inline std::array<Color, SnailColor::kCount> SnailPalette() {
  std::array<Color, SnailColor::kCount> palette;
  for (int i = 0; i < SnailColor::kCount; ++i) palette[static_cast<std::size_t>(i)] = SnailColor::GetColor(i);
  return palette;
}

}  // namespace snail
