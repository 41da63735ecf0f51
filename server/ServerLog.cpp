// Writes log lines whole, so lines of concurrent requests never interleave.
#include "ServerLog.h"

#include <ctime>
#include <string>

namespace snail::server {

// Gathers log lines in memory and leaves the file to a background thread. Line and Raw both end in
// Append, which adds to pending_ under mutex_; the thread, Flush and the destructor all reach the
// file through WriteOut, which works under fileMutex_.
ServerLog::ServerLog(std::FILE* out, std::chrono::milliseconds flushEvery)
    : out_(out), flushEvery_(flushEvery), flusher_([this] { FlushLoop(); }) {}

ServerLog::~ServerLog() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  flusher_.join();
  // The loop can see stopping_ right after a write and leave without another, so lines added
  // during that write are still pending here.
  Flush();
}

void ServerLog::Line(std::string_view text) {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t seconds = system_clock::to_time_t(now);
  auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char stamp[40];
  std::size_t length = std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(stamp + length, sizeof stamp - length, ".%03dZ ", static_cast<int>(millis));

  Append(stamp, text);
}

void ServerLog::Raw(std::string_view text) { Append({}, text); }

void ServerLog::Append(std::string_view stamp, std::string_view text) {
  bool eager = false;
  {
    std::lock_guard lock(mutex_);
    pending_.append(stamp);
    pending_.append(text);
    pending_ += '\n';
    eager = pending_.size() >= kEagerBytes;
  }
  if (eager) wake_.notify_one();
}

void ServerLog::Flush() {
  std::unique_lock lock(mutex_);
  WriteOut(lock);
}

// Takes the gathered lines and writes them with `lock` released, so Line never waits for the file.
// The file's lock is always taken before the lines' lock.
void ServerLog::WriteOut(std::unique_lock<std::mutex>& lock) {
  // Must come before fileMutex_ is taken: the block below locks mutex_ again, and a caller still
  // holding it would deadlock with itself.
  lock.unlock();
  {
    std::lock_guard file(fileMutex_);
    {
      std::lock_guard lines(mutex_);
      // The emptied buffer goes to pending_ in the swap, so both strings keep reusing their
      // memory.
      writing_.clear();
      writing_.swap(pending_);
    }
    if (!writing_.empty()) {
      std::fwrite(writing_.data(), 1, writing_.size(), out_);
      std::fflush(out_);
    }
  }
  lock.lock();
}

void ServerLog::FlushLoop() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    wake_.wait_for(lock, flushEvery_, [this] { return stopping_ || pending_.size() >= kEagerBytes; });
    WriteOut(lock);
  }
}

std::string Printable(std::string_view text, std::size_t limit) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < text.size() && i < limit; ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    // The backslash is escaped too, so a real line feed (\x0a) can't be confused with those four
    // characters typed by a client, which come out as \x5cx0a.
    if (byte < 32 || byte > 126 || byte == '\\') {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += static_cast<char>(byte);
    }
  }
  if (text.size() > limit) out += "...";
  return out;
}

}  // namespace snail::server
