// The server's log: one line per event, each stamped with the UTC time, safe from every thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace snail::server {

// Lines are gathered in memory and written by a thread of the log's own, every `flushEvery` and
// when much has gathered, so no request waits for the file; Flush writes at once, and the
// destructor writes what is left. A process killed outright loses at most the last interval.
class ServerLog {
 public:
  explicit ServerLog(std::FILE* out, std::chrono::milliseconds flushEvery = std::chrono::milliseconds(100));
  ~ServerLog();
  ServerLog(const ServerLog&) = delete;
  ServerLog& operator=(const ServerLog&) = delete;

  void Line(std::string_view text);
  // A line as it is, without the time in front (the access log's lines carry their own).
  void Raw(std::string_view text);
  // Writes every line so far before it returns.
  void Flush();

 private:
  void Append(std::string_view stamp, std::string_view text);
  void WriteOut(std::unique_lock<std::mutex>& lock);
  void FlushLoop();

  static constexpr std::size_t kEagerBytes = 64 * 1024;

  std::FILE* out_;
  std::chrono::milliseconds flushEvery_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string pending_;
  std::string writing_;
  std::mutex fileMutex_;  // one writer of the file at a time, so lines keep their order
  bool stopping_ = false;
  std::thread flusher_;  // last: it starts once everything above exists
};

// Outside text made safe for one log line: control and non-ASCII bytes become \xNN, and text
// beyond `limit` bytes is cut off with "...".
std::string Printable(std::string_view text, std::size_t limit = 200);

}  // namespace snail::server
