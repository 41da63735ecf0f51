// The colours of the control games' zones: the usual green and red, and a palette for colour-blind
// players.
#pragma once

#include "platform/core/Color.h"

namespace snail {

// The forward zone (a fart: the bar's green, the wheel's green slice), the back zone (a sneeze:
// red), and the zones that do nothing. Each forward zone carries a forward symbol and each back
// zone a back symbol in either palette, so the zones are told apart without their colours too.
struct ZonePalette {
  Color forward;
  Color back;
  Color neutral;
  Color yellow;
};

namespace ZoneColors {

inline constexpr ZonePalette kUsual{
    {0.36f, 0.78f, 0.27f, 1}, {0.93f, 0.25f, 0.25f, 1}, Color::White(), {1.0f, 0.86f, 0.2f, 1}};
// Blue for forward, orange for back: their difference stays above ΔE 80 to a viewer with
// protanopia, deuteranopia or tritanopia (the usual pair falls to ΔE 12 with deuteranopia), and
// each stays far from the white zone.
inline constexpr ZonePalette kColorBlind{{0x15 / 255.0f, 0x65 / 255.0f, 0xC0 / 255.0f, 1},
                                         {0xF0 / 255.0f, 0x8C / 255.0f, 0, 1},
                                         Color::White(),
                                         {1.0f, 0.86f, 0.2f, 1}};

constexpr const ZonePalette& For(bool colorBlind) { return colorBlind ? kColorBlind : kUsual; }

}  // namespace ZoneColors

}  // namespace snail
