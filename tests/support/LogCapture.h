// Collects the log lines of an engine so tests can assert their exact texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace snail::test {

class LogCapture {
 public:
  explicit LogCapture(LogSinks& sinks);
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture();

  const std::vector<LogLine>& lines() const { return lines_; }
  std::vector<std::string> texts() const;
  std::vector<std::string> errors() const;
  // Whether a line with exactly this text was written (at any level).
  bool Has(std::string_view text) const;
  // How many lines with exactly this text were written.
  int Count(std::string_view text) const;
  // Whether some line contains this text.
  bool HasPart(std::string_view part) const;
  void Clear() { lines_.clear(); }

 private:
  LogSinks& sinks_;
  int id_;
  std::vector<LogLine> lines_;
};

}  // namespace snail::test
