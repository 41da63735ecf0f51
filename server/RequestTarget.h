// A request target ("/GetRank.php?name=ABC%7cANNA") taken apart: its path and its decoded query.
#pragma once

#include <string>
#include <string_view>

#include "ScoreRequests.h"

namespace snail::server {

struct RequestTarget {
  std::string path;
  Query query;
};

// Form decoding as browsers and the game write queries: "+" is a space and %XX a byte; a "%" not
// followed by two hexadecimal digits stands for itself. Pieces without "=" are names with an
// empty value; empty pieces are skipped.
// The path is only percent-decoded: a "+" there is a plus.
RequestTarget ParseTarget(std::string_view target);
std::string FormDecode(std::string_view text);
std::string PercentDecode(std::string_view text, bool plusIsSpace);

// The target as the log writes it: an upload's signature replaced by "hash=redacted", so a line
// copied from the log is no signed request anyone can replay.
std::string LoggedTarget(std::string_view target);

}  // namespace snail::server
