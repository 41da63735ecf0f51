// The line of one request in the access log (--access-log): the common log format that log
// analysers read, with the answer time in seconds after it.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace snail::server {

// `peer`, `method` and `target` are outside text; they are made printable here. `version` as Beast
// gives it (11 for HTTP/1.1).
std::string CommonLogLine(std::string_view peer, std::string_view method, std::string_view target, unsigned version,
                          int status, std::size_t bytes, std::chrono::nanoseconds answered,
                          std::chrono::system_clock::time_point when);

}  // namespace snail::server
