// The race's fixed colours for the computer's lane, read once from their HTML form.
#pragma once

#include "platform/core/Color.h"
#include "platform/util/HtmlColor.h"

namespace snail::RaceColors {

// The computer's labels and points.
inline Color ComputerDark() { return ParseHtmlColor("#1E1E1E").value_or(Color::Black()); }
// The computer's helmet: dark grey, half transparent.
inline Color ComputerHelmet() { return ParseHtmlColor("#1E1E1EC1").value_or(Color::Black()); }
// The computer's tap button: alpha 0, so it is invisible.
inline Color InvisibleComputer() { return ParseHtmlColor("#1E1E1E00").value_or(Color::Clear()); }

}  // namespace snail::RaceColors
