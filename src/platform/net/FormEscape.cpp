// Form-style escaping of query texts.
#include "platform/net/FormEscape.h"

namespace snail::net {

namespace {

// Escapes a text byte by byte for a query. Both % and + are in this set, so literal ones can't be
// confused with an escape or an encoded space.
constexpr std::string_view kReserved = "@&;:<>=?'/\\!#%+$,{}|^[]\"`";

bool NeedsEscape(unsigned char byte) {
  return byte < 32 || byte > 126 || kReserved.find(static_cast<char>(byte)) != std::string_view::npos;
}

}  // namespace

std::string FormEscape(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    auto byte = static_cast<unsigned char>(c);
    if (byte == ' ') {
      out += '+';
    } else if (NeedsEscape(byte)) {
      out += '%';
      // The high digit comes first: '|' is 0x7C, giving 7 then c.
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace snail::net
