// Debug, plain and error log lines, and their echo on standard error.
#include "platform/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/core/Engine.h"

namespace snail {

int LogSinks::AddSink(Sink sink) {
  sinks_.emplace_back(nextId_, std::move(sink));
  return nextId_++;
}

void LogSinks::RemoveSink(int id) {
  std::erase_if(sinks_, [id](const auto& s) { return s.first == id; });
}

namespace {

// The mark of a line on standard error: "error: " for an error, unless its text already says so
// (the game's own "Error: ..." lines), and "debug: " for per-frame detail.
const char* EchoPrefix(LogLevel level, std::string_view text) {
  if (level == LogLevel::Debug) return "debug: ";
  if (level != LogLevel::Error) return "";
  constexpr std::string_view kError = "error";
  const bool saysError = text.size() >= kError.size() &&
                         std::equal(kError.begin(), kError.end(), text.begin(),
                                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
  return saysError ? "" : "error: ";
}

void Echo(LogLevel level, std::string_view text) {
  std::fprintf(stderr, "%s%.*s\n", EchoPrefix(level, text), static_cast<int>(text.size()), text.data());
}

}  // namespace

void LogSinks::Write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  if (echo_ && (verbose_ || level != LogLevel::Debug)) Echo(level, line.text);
  // A sink may add or remove sinks; walk a copy.
  auto sinks = sinks_;
  for (auto& [id, sink] : sinks) sink(line);
}

static void WriteLine(LogLevel level, std::string_view text) {
  if (Engine* engine = Engine::CurrentOrNull()) {
    engine->log().Write(level, text);
  } else if (level != LogLevel::Debug) {
    Echo(level, text);
  }
}

void Log::Debug(std::string_view text) { WriteLine(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { WriteLine(LogLevel::Info, text); }
void Log::Error(std::string_view text) { WriteLine(LogLevel::Error, text); }

}  // namespace snail
