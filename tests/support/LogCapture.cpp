// Collects log lines for tests.
#include "support/LogCapture.h"

#include <algorithm>

namespace snail::test {

// Registers a sink that copies each log line into lines_, which the queries scan in order of
// arrival. The sink captures `this`, so the destructor must remove it by its id, and the LogSinks
// must outlive the capture.
LogCapture::LogCapture(LogSinks& sinks) : sinks_(sinks) {
  id_ = sinks_.AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { sinks_.RemoveSink(id_); }

std::vector<std::string> LogCapture::texts() const {
  std::vector<std::string> out;
  for (const auto& l : lines_) out.push_back(l.text);
  return out;
}

std::vector<std::string> LogCapture::errors() const {
  std::vector<std::string> out;
  for (const auto& l : lines_)
    if (l.level == LogLevel::Error) out.push_back(l.text);
  return out;
}

bool LogCapture::Has(std::string_view text) const { return Count(text) > 0; }

// Compares whole texts: a line "abc" doesn't count for "ab", though HasPart would find it.
int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

bool LogCapture::HasPart(std::string_view part) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}

}  // namespace snail::test
