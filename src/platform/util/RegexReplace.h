// Replacing every match of a regular expression, for cleaning typed names.
#pragma once

#include <cstddef>
#include <regex>
#include <string>
#include <string_view>

namespace snail {

// std::regex matches by recursion, one level per character a repetition takes in, so a pasted
// megabyte of text would overflow the stack. Longer inputs are cut to this many bytes (at a
// character boundary) and the cut is logged; a typed name is far shorter.
inline constexpr std::size_t kRegexInputLimit = 4096;

// Replaces every non-overlapping match of `pattern` in `input`, left to right, by `replacement`.
// Only the pattern is a regular expression: the input (a name the player typed) is plain text, and
// the replacement is copied as it stands ("$1" and "$&" have no meaning in it).
std::string RegexReplace(std::string_view input, const std::regex& pattern, std::string_view replacement);
// The same with a pattern in ECMAScript syntax. A malformed pattern is logged as an error and the
// input is returned unchanged. Compiling costs; keep a std::regex for a pattern used every frame.
std::string RegexReplace(std::string_view input, std::string_view pattern, std::string_view replacement);

}  // namespace snail
