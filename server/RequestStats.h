// The server's requests counted by kind and status, with their answer times, for a summary line in
// the log once a minute in place of a line per request.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "RequestKind.h"

namespace snail::server {

class ServerLog;

// Thread-safe and cheap to count into (relaxed atomics, no lock). Summary takes what was counted
// since the last one and starts again.
class RequestStats {
 public:
  // `answered`: from the whole request to its answer being ready; none for one that never arrived
  // whole (timed out, refused as it came in).
  void Count(RequestKind kind, int status, std::optional<std::chrono::nanoseconds> answered);

  // "1234 requests: GetRank 200 1000, 500 3; AddScore 200 231; p50 0.31 ms, p99 2.40 ms", or empty
  // when there were none.
  std::string Summary();

  static constexpr std::size_t kKinds = kRequestKinds;
  // The statuses the server gives, in the order the summary names them; anything else is counted
  // as the last.
  static constexpr std::array<int, 16> kStatuses = {200, 304, 400, 401, 403, 404, 405, 408,
                                                    413, 414, 429, 431, 500, 501, 503, 0};
  // Answer times by powers of 2^(1/4) microseconds, up to about 17 minutes.
  static constexpr std::size_t kTimeBuckets = 120;

 private:
  std::array<std::array<std::atomic<std::uint64_t>, kStatuses.size()>, kKinds> counts_{};
  std::array<std::atomic<std::uint64_t>, kTimeBuckets> times_{};
};

// Writes `stats`' summary to the log every `every` while it exists, and once more at its end.
class StatsReporter {
 public:
  StatsReporter(RequestStats& stats, ServerLog& log, std::chrono::milliseconds every = std::chrono::minutes(1));
  ~StatsReporter();
  StatsReporter(const StatsReporter&) = delete;
  StatsReporter& operator=(const StatsReporter&) = delete;

 private:
  void Report(std::chrono::steady_clock::time_point since);

  RequestStats& stats_;
  ServerLog& log_;
  std::chrono::milliseconds every_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::chrono::steady_clock::time_point since_;
  std::thread thread_;  // last: it starts once everything above exists
};

}  // namespace snail::server
