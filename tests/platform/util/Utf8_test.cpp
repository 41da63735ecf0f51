// UTF-8 text: decoding with replacement of malformed bytes, encoding, counting and cutting.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/Utf8.h"

namespace snail::utf8 {
namespace {

TEST(Utf8, DecodesEachMalformedPieceAsOneReplacement) {
  const std::pair<std::string, std::u32string> cases[] = {
      {"A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\x8C", U"A\u00E9\u20AC\U0001F40C"},
      {"\x80", U"\uFFFD"},    // stray continuation byte
      {"A\xC3", U"A\uFFFD"},  // cut at the end
      {"\xE2\x82"
       "A",
       U"\uFFFDA"},                                       // cut before an ASCII byte
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong "/"
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
      {"\xEF\xBF\xBD", U"\uFFFD"},                        // a real U+FFFD
  };
  for (const auto& [bytes, codePoints] : cases) {
    EXPECT_EQ(Decode(bytes), codePoints) << bytes;
    EXPECT_EQ(CountCodePoints(bytes), codePoints.size()) << bytes;
  }
  EXPECT_TRUE(IsValid("A\xC3\xA9\xEF\xBF\xBD"));
  EXPECT_FALSE(IsValid("A\xC3"));
  EXPECT_EQ(Sanitize("A\xC3"
                     "B"),
            "A\xEF\xBF\xBD"
            "B");
}

TEST(Utf8, EncodesCodePointsAndReplacesImpossibleOnes) {
  EXPECT_EQ(Encode(U"A\u00E9\u20AC\U0001F40C"), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\x8C");
  EXPECT_EQ(Encode(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8, CutsAndShortensWithoutSplittingACharacter) {
  const std::string name = "\xC3\x84NNE\xF0\x9F\x90\x8C";  // ÄNNE and a snail
  EXPECT_EQ(Truncate(name, 1), "\xC3\x84");
  EXPECT_EQ(Truncate(name, 4), "\xC3\x84NNE");
  EXPECT_EQ(Truncate(name, 99), name);
  EXPECT_EQ(Truncate(name, 0), "");
  EXPECT_EQ(TruncateBytes(name, 1), "");
  EXPECT_EQ(TruncateBytes(name, 2), "\xC3\x84");
  EXPECT_EQ(TruncateBytes(name, 8), "\xC3\x84NNE");
  EXPECT_EQ(TruncateBytes(name, 99), name);
  EXPECT_EQ(DropLast(name), "\xC3\x84NNE");
  EXPECT_EQ(DropLast("\xC3\x84"), "");
  EXPECT_EQ(DropLast("AB\xC3"), "AB");
  EXPECT_EQ(DropLast(""), "");
}

}  // namespace
}  // namespace snail::utf8
