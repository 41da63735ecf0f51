// Plain and error log lines, sent to the sinks of the running engine (standard error when none runs).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace snail {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The sinks that receive every line. An Engine owns one; tests add a capture.
class LogSinks {
 public:
  using Sink = std::function<void(const LogLine&)>;
  // Returns an id for RemoveSink.
  int AddSink(Sink sink);
  void RemoveSink(int id);
  void Write(LogLevel level, std::string_view text);
  // Writes every line to standard error too (on by default).
  void SetEcho(bool echo) { echo_ = echo; }

 private:
  std::vector<std::pair<int, Sink>> sinks_;
  int nextId_ = 1;
  bool echo_ = true;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Error(std::string_view text);
};

}  // namespace snail
