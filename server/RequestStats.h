// The server's requests by kind and status, with their answer times, as a summary line in the log
// once a minute in place of a line per request.
#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "ServerMetrics.h"

namespace snail::server {

class ServerLog;

// Reads the server's own request counts (ServerMetrics), so a request is counted once for both.
// Summary tells what was counted since the last one. Thread-safe.
class RequestStats {
 public:
  // Until then the summaries are empty.
  void Follow(const ServerMetrics& metrics);
  // Before `metrics` goes: keeps its last counts for the summary still to come.
  void Unfollow();

  // "1234 requests: GetRank 200 1000, 500 3; AddScore 200 231; p50 0.31 ms, p99 2.40 ms", or empty
  // when there were none.
  std::string Summary();

  // The statuses the summary names, in its order; any other is counted as "other".
  static constexpr std::array<int, 15> kStatuses = {200, 304, 400, 401, 403, 404, 405, 408,
                                                    413, 414, 429, 431, 500, 501, 503};

 private:
  std::mutex mutex_;
  const ServerMetrics* metrics_ = nullptr;
  std::optional<ServerMetrics::RequestCounts> kept_;  // after Unfollow
  ServerMetrics::RequestCounts last_{};               // at the last summary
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
