// Walking a text line by line, as the game's plain text formats are read.
#pragma once

#include <cstddef>
#include <string_view>

namespace snail {

// Calls `each(lineNumber, line)` for every line of `text`, numbered from 1: lines end at "\n", and a
// "\r" before it (a Windows line end) is not part of the line. Stops at the first call that returns
// false, and returns false then.
template <class Each>
bool ForEachLine(std::string_view text, Each&& each) {
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!each(lineNumber, line)) return false;
  }
  return true;
}

}  // namespace snail
