// UTF-8 text: code points in and out, counting and cutting without splitting a character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace snail::utf8 {

inline constexpr char32_t kReplacement = U'\uFFFD';

// The code point that starts at byte `pos`, advancing `pos` past it. A malformed sequence (a stray
// continuation byte, a cut sequence, an overlong form, a surrogate, a value above U+10FFFF) reads
// as U+FFFD and advances past its longest valid-looking start, at least one byte.
char32_t DecodeNext(std::string_view text, std::size_t& pos);
std::u32string Decode(std::string_view text);

// Appends a code point; surrogates and values above U+10FFFF are written as U+FFFD.
void Append(std::string& out, char32_t codePoint);
std::string Encode(std::u32string_view codePoints);

bool IsValid(std::string_view text);
// Malformed sequences replaced by U+FFFD, so the result is valid UTF-8.
std::string Sanitize(std::string_view text);

// The number of code points (a malformed sequence counts as one).
std::size_t CountCodePoints(std::string_view text);
// The first `maxCodePoints` code points, never cutting a character in two.
std::string_view Truncate(std::string_view text, std::size_t maxCodePoints);
// The longest start of at most `maxBytes` bytes that does not cut a character in two.
std::string_view TruncateBytes(std::string_view text, std::size_t maxBytes);
// The text without its last code point (for a backspace); empty stays empty.
std::string_view DropLast(std::string_view text);

}  // namespace snail::utf8
