// Plain and error log lines.
#include "platform/core/Log.h"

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

void LogSinks::Write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  if (echo_ && (verbose_ || level != LogLevel::Debug)) {
    std::fprintf(stderr, "%s%s\n", level == LogLevel::Error ? "error: " : "", line.text.c_str());
  }
  // A sink may add or remove sinks; walk a copy.
  auto sinks = sinks_;
  for (auto& [id, sink] : sinks) sink(line);
}

static void WriteLine(LogLevel level, std::string_view text) {
  if (Engine* engine = Engine::CurrentOrNull()) {
    engine->log().Write(level, text);
  } else if (level != LogLevel::Debug) {
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", static_cast<int>(text.size()),
                 text.data());
  }
}

void Log::Debug(std::string_view text) { WriteLine(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { WriteLine(LogLevel::Info, text); }
void Log::Error(std::string_view text) { WriteLine(LogLevel::Error, text); }

}  // namespace snail
