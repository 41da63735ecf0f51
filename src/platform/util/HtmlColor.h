// Colours written as HTML hexadecimal text ("#1E1E1E", "#1E1E1EC1").
#pragma once

#include <optional>
#include <string_view>

#include "platform/core/Color.h"

namespace snail {

// Reads "#RRGGBB" or "#RRGGBBAA" (also the short "#RGB" and "#RGBA"), either case; alpha is 1
// when not given. Empty for any other text.
std::optional<Color> ParseHtmlColor(std::string_view text);

}  // namespace snail
