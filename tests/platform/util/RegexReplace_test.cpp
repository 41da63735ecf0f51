// Regular-expression replace as the name field uses it.
#include <gtest/gtest.h>

#include "platform/util/RegexReplace.h"
#include "support/HeadlessGame.h"

namespace snail {
namespace {

TEST(RegexReplace, RemovesEveryRunOutsideLettersAndDigits) {
  const std::regex nonAlphanumeric("[^0-9a-zA-Z]+");
  const std::pair<const char*, const char*> cases[] = {
      {"ABC DEF!", "ABCDEF"},
      {"A.*B(C)[D]$1", "ABCD1"},  // the typed text is input, never a pattern
      {"\xC3\x89LAN 2", "LAN2"},  // every byte of a non-ASCII letter goes
      {"!!!", ""},
      {"", ""},
  };
  for (const auto& [typed, cleaned] : cases) EXPECT_EQ(RegexReplace(typed, nonAlphanumeric, ""), cleaned) << typed;
}

TEST(RegexReplace, ReplacesLeftToRightWithoutOverlapAndCopiesTheReplacementAsItIs) {
  EXPECT_EQ(RegexReplace("AAAAA", "AA", "B"), "BBA");
  EXPECT_EQ(RegexReplace("XBADX", "BAD", "$&$1"), "X$&$1X");
}

TEST(RegexReplace, LogsAMalformedPatternAndKeepsTheInput) {
  test::HeadlessGame game;
  EXPECT_EQ(RegexReplace("ANNA", "[", ""), "ANNA");
  EXPECT_EQ(game.log().errors().size(), 1u);
}

TEST(RegexReplace, CutsAPastedMegabyteInsteadOfOverflowingTheStack) {
  test::HeadlessGame game;
  const std::string pasted = "AB" + std::string(1'000'000, '!') + "C";
  EXPECT_EQ(RegexReplace(pasted, std::regex("[^0-9a-zA-Z]+"), ""), "AB");
  EXPECT_EQ(game.log().errors().size(), 1u);
}

}  // namespace
}  // namespace snail
