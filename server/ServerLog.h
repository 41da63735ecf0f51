// The server's log: one line per event, each stamped with the UTC time, safe from every thread.
#pragma once

#include <cstddef>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

namespace snail::server {

class ServerLog {
 public:
  explicit ServerLog(std::FILE* out) : out_(out) {}
  void Line(std::string_view text);

 private:
  std::mutex mutex_;
  std::FILE* out_;
};

// Outside text made safe for one log line: control and non-ASCII bytes become \xNN, and text
// beyond `limit` bytes is cut off with "...".
std::string Printable(std::string_view text, std::size_t limit = 200);

}  // namespace snail::server
