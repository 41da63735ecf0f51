// The palette of the eight snail colours.
#include "common/SnailColor.h"

#include <array>
#include <string>

#include "platform/core/Log.h"

namespace snail {

namespace {
// Fixed for the life of the program, in the order of SnailColorType.
constexpr std::array<Color, SnailColor::kCount> snailColorDictionary = {{
    {0.0f, 0.9f, 1.0f, 1.0f},        // Teal
    {1.0f, 0.473f, 0.793f, 1.0f},    // Pink
    {1.0f, 0.543f, 0.0f, 1.0f},      // Orange
    {1.0f, 0.269f, 0.267f, 1.0f},    // Red
    {0.0f, 0.455f, 0.753f, 1.0f},    // Blue
    {0.261f, 0.577f, 0.233f, 1.0f},  // Green
    {0.968f, 1.0f, 0.27f, 1.0f},     // Yellow
    {0.586f, 0.258f, 0.686f, 1.0f},  // Purple
}};
}  // namespace

Color SnailColor::GetColor(SnailColorType snailColorType) { return GetColor(static_cast<int>(snailColorType)); }

Color SnailColor::GetColor(int snailColorIndex) {
  if (snailColorIndex < 0 || snailColorIndex >= kCount) {
    Log::Error("No snail colour " + std::to_string(snailColorIndex));
    return Color::White();
  }
  return snailColorDictionary[static_cast<std::size_t>(snailColorIndex)];
}

}  // namespace snail
