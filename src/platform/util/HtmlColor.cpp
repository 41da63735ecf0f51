// HTML colour text to colours.
#include "platform/util/HtmlColor.h"

#include <array>

#include "platform/text/HexDigit.h"

namespace snail {

// Turns hexadecimal colour text into float channels by checking the length first, then reading one
// or two digits per channel in red, green, blue, alpha order.
std::optional<Color> ParseHtmlColor(std::string_view text) {
  if (text.empty() || text.front() != '#') return std::nullopt;
  text.remove_prefix(1);
  const bool shortForm = text.size() == 3 || text.size() == 4;
  if (!shortForm && text.size() != 6 && text.size() != 8) return std::nullopt;
  const std::size_t width = shortForm ? 1 : 2;

  // Three-channel text never writes the fourth entry, so it stays 1.
  std::array<float, 4> channels = {1, 1, 1, 1};
  for (std::size_t i = 0; i * width < text.size(); ++i) {
    int value = 0;
    for (std::size_t k = 0; k < width; ++k) {
      int digit = HexDigit(text[i * width + k]);
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    // 16d + d repeats the digit d, so F gives 15 * 17 = 255, exactly full.
    if (shortForm) value *= 17;  // "#F80" is "#FF8800"
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  return Color(channels[0], channels[1], channels[2], channels[3]);
}

}  // namespace snail
