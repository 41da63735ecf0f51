// Form-style escaping of a text for a URL's query, as the score server decodes it.
#pragma once

#include <string>
#include <string_view>

namespace snail::net {

// Takes the text's UTF-8 bytes one by one: a space becomes "+"; a byte below 32 or above 126, or
// one of @ & ; : < > = ? ' / \ ! # % + $ , { } | ^ [ ] " ` becomes "%" and two lowercase hex
// digits; every other byte stays. "ABC|ANNA" gives "ABC%7cANNA".
std::string FormEscape(std::string_view utf8);

}  // namespace snail::net
