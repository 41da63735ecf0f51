// Regular-expression replace on std::regex.
#include "platform/util/RegexReplace.h"

#include "platform/core/Log.h"
#include "platform/text/Utf8.h"

namespace snail {

// Replaces matches by copying the text between them and the replacement into a new string. The
// overload taking pattern text compiles it and calls this one.
std::string RegexReplace(std::string_view input, const std::regex& pattern, std::string_view replacement) {
  if (input.size() > kRegexInputLimit) {
    input = utf8::TruncateBytes(input, kRegexInputLimit);
    Log::Error("Text too long for a regular expression, cut to " + std::to_string(input.size()) + " bytes");
  }
  // Walking the matches by hand keeps the replacement literal; std::regex_replace would read "$&"
  // and "$1" in it.
  std::string out;
  const char* rest = input.data();
  const char* end = input.data() + input.size();
  for (std::cregex_iterator match(input.data(), end, pattern), done; match != done; ++match) {
    out.append(rest, static_cast<std::size_t>((*match)[0].first - rest));
    out.append(replacement);
    // An empty match leaves this at the match position, so the replacement is inserted and no
    // input is lost.
    rest = (*match)[0].second;
  }
  out.append(rest, static_cast<std::size_t>(end - rest));
  return out;
}

std::string RegexReplace(std::string_view input, std::string_view pattern, std::string_view replacement) {
  try {
    // Matching runs inside the try as well, so a regex_error thrown during it also returns the
    // input, uncut.
    return RegexReplace(input, std::regex(pattern.begin(), pattern.end()), replacement);
  } catch (const std::regex_error& error) {
    Log::Error("Bad regular expression \"" + std::string(pattern) + "\": " + error.what());
    return std::string(input);
  }
}

}  // namespace snail
