// Splitting and decoding of request targets.
#include "RequestTarget.h"

#include "platform/text/HexDigit.h"

namespace snail::server {

namespace {

// Calls `piece(name, value)` for each "&"-separated piece of a raw query, undecoded.
template <class Visit>
void ForEachPiece(std::string_view query, Visit piece) {
  // Only raw separators split here, so an escaped "%26" stays inside its value. "a=1&&b" gives the
  // piece a with value 1, then the piece b without "=".
  while (!query.empty()) {
    std::size_t end = query.find('&');
    std::string_view part = query.substr(0, end);
    // The last piece needs its own case: npos + 1 wraps to 0 and would start the same query again.
    query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
    if (part.empty()) continue;
    // The first "=" divides the piece, so "a=b=c" is the name a with the value "b=c".
    std::size_t equals = part.find('=');
    if (equals == std::string_view::npos)
      piece(part, std::string_view(), false);
    else
      piece(part.substr(0, equals), part.substr(equals + 1), true);
  }
}

}  // namespace

std::string PercentDecode(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+' && plusIsSpace) {
      out += ' ';
    } else if (c == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      // For "%7c" this is 7 * 16 + 12 = 124, the byte of "|". Decoded bytes are not looked at
      // again, so "%2541" becomes "%41", not "A".
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::string FormDecode(std::string_view text) { return PercentDecode(text, true); }

// Splits before decoding, so an escaped "%3F" in the path does not begin a query. Repeated names
// all stay in the multimap.
RequestTarget ParseTarget(std::string_view target) {
  RequestTarget parsed;
  std::size_t question = target.find('?');
  parsed.path = PercentDecode(target.substr(0, question), false);
  if (question == std::string_view::npos) return parsed;
  ForEachPiece(target.substr(question + 1), [&](std::string_view name, std::string_view value, bool) {
    parsed.query.emplace(FormDecode(name), FormDecode(value));
  });
  return parsed;
}

std::string LoggedTarget(std::string_view target) {
  std::size_t question = target.find('?');
  if (question == std::string_view::npos) return std::string(target);
  std::string logged(target.substr(0, question + 1));
  bool first = true;
  ForEachPiece(target.substr(question + 1), [&](std::string_view name, std::string_view value, bool equals) {
    if (!first) logged += '&';
    first = false;
    logged.append(name);
    if (!equals) return;
    logged += '=';
    // Compared in decoded form, as ParseTarget would read the name, so "h%61sh=" is redacted too.
    if (FormDecode(name) == "hash")
      logged += "redacted";
    else
      logged.append(value);
  });
  return logged;
}

}  // namespace snail::server
