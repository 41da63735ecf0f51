// Colours from HTML hexadecimal text.
#include <gtest/gtest.h>

#include "platform/util/HtmlColor.h"

namespace snail {
namespace {

// Checks that three, four, six or eight hexadecimal digits after "#" become colour parts from 0 to
// 1, and that malformed text gives nothing.
TEST(HtmlColor, ReadsRgbAndRgbaText) {
  // 1E is 1 * 16 + 14 = 30.
  const float dark = 30 / 255.0f;
  // Short forms double each digit: 8 becomes 88, which is 136.
  const std::pair<const char*, Color> cases[] = {
      {"#1E1E1E", {dark, dark, dark, 1}},   {"#1E1E1EC1", {dark, dark, dark, 193 / 255.0f}},
      {"#1e1e1e00", {dark, dark, dark, 0}}, {"#FF8000", {1, 128 / 255.0f, 0, 1}},
      {"#F80", {1, 136 / 255.0f, 0, 1}},    {"#0008", {0, 0, 0, 136 / 255.0f}},
  };
  for (const auto& [text, color] : cases) EXPECT_EQ(ParseHtmlColor(text), color) << text;
}

TEST(HtmlColor, GivesNothingForMalformedText) {
  for (const char* bad :
       {"", "#", "1E1E1E", "#1E1E1", "#1E1E1EC", "#GG1E1E", "#1E1E1E1E1E", " #1E1E1E", "#1E1E1E ", "#-1E1E1", "red"})
    EXPECT_EQ(ParseHtmlColor(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace snail
