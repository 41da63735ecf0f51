// Writing a request as a common log format line.
#include "AccessLog.h"

#include <cstdio>
#include <ctime>

#include "ServerLog.h"

namespace snail::server {

std::string CommonLogLine(std::string_view peer, std::string_view method, std::string_view target, unsigned version,
                          int status, std::size_t bytes, std::chrono::nanoseconds answered,
                          std::chrono::system_clock::time_point when) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[40];
  std::strftime(stamp, sizeof stamp, "[%d/%b/%Y:%H:%M:%S +0000]", &utc);
  char tail[64];
  std::snprintf(tail, sizeof tail, " HTTP/%u.%u\" %d %zu %.6f", version / 10, version % 10, status, bytes,
                std::chrono::duration<double>(answered).count());
  // A quote inside the request would end the quoted field early: Printable leaves it, so it is
  // escaped here as log readers expect.
  std::string request = Printable(method, 16) + " " + Printable(target, 300);
  std::string quoted;
  for (char c : request) quoted += c == '"' ? std::string("\\x22") : std::string(1, c);
  return Printable(peer, 64) + " - - " + stamp + " \"" + quoted + tail;
}

}  // namespace snail::server
