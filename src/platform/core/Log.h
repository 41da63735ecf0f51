// Debug, plain and error log lines, sent to the sinks of the running engine (standard error when none runs).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace snail {

// Debug lines are the per-frame detail (a pickup shown, a dot placed): sinks always get them, standard error
// only in verbose mode.
enum class LogLevel { Debug, Info, Error };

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
  // Echoes debug lines too (--verbose).
  void SetVerbose(bool verbose) { verbose_ = verbose; }

 private:
  std::vector<std::pair<int, Sink>> sinks_;
  int nextId_ = 1;
  bool echo_ = true;
  bool verbose_ = false;
};

class Log {
 public:
  static void Debug(std::string_view text);
  static void Info(std::string_view text);
  static void Error(std::string_view text);
};

}  // namespace snail
