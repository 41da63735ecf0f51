// Form escaping of query texts: the bytes the score server expects.
#include <gtest/gtest.h>

#include <string>

#include "platform/net/FormEscape.h"

namespace snail::net {
namespace {

TEST(FormEscape, EscapesKeysAsTheServerDecodesThem) {
  const std::pair<std::string, std::string> cases[] = {
      {"ABC|ANNA", "ABC%7cANNA"},
      {" ", "+"},
      {"", ""},
      {"MY computer|ANNA 2", "MY+computer%7cANNA+2"},
      {"\xC3\x84NNE", "%c3%84NNE"},          // Ä as its two UTF-8 bytes
      {"\xF0\x9F\x90\x8C", "%f0%9f%90%8c"},  // a snail emoji
      {"a\tb\x7f", "a%09b%7f"},              // control bytes and DEL
      {"~-_.*()azAZ09", "~-_.*()azAZ09"},    // printable bytes outside the list stay
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(FormEscape(text), escaped) << text;
}

TEST(FormEscape, EscapesExactlyTheListedPrintableCharacters) {
  std::string escaped;
  for (int c = 33; c <= 126; ++c) {
    const std::string one(1, static_cast<char>(c));
    if (FormEscape(one) != one) escaped += one;
  }
  EXPECT_EQ(escaped, "!\"#$%&'+,/:;<=>?@[\\]^`{|}");
}

}  // namespace
}  // namespace snail::net
