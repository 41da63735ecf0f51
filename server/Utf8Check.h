// Whether outside text is well-formed UTF-8.
#pragma once

#include <string_view>

namespace snail::server {

// True for well-formed UTF-8 only: no stray continuation bytes, no overlong forms, no surrogates
// (U+D800 to U+DFFF) and nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

}  // namespace snail::server
