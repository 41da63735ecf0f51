// The server's counters for an operator, as GET /metrics shows them in the Prometheus text format.
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "RequestKind.h"

namespace snail::server {

// What a request was for; "other" is anything refused before its path was known, or unknown.
// Thread-safe and lock-free: every count is an atomic, so counting never makes a request wait.
// The one count of the server's requests: the log's summary (RequestStats) reads it too.
class ServerMetrics {
 public:
  static constexpr std::size_t kKinds = kRequestKinds;
  static constexpr int kFirstStatus = 100;
  static constexpr int kLastStatus = 599;
  static constexpr std::size_t kStatuses = kLastStatus - kFirstStatus + 1;
  // Answer times by powers of 2^(1/4) microseconds, up to about 17 minutes: fine enough for the
  // summary's percentiles, where the histogram's buckets are an operator's round figures.
  static constexpr std::size_t kAnswerTimeBuckets = 120;
  static std::size_t AnswerTimeBucket(std::chrono::nanoseconds time);
  static double AnswerTimeBucketEndMs(std::size_t bucket);

  // Everything counted since the start, by kind and status (from kFirstStatus), and by answer time.
  struct RequestCounts {
    std::array<std::array<std::uint64_t, kStatuses>, kKinds> byStatus{};
    std::array<std::uint64_t, kAnswerTimeBuckets> byAnswerTime{};
  };

  ServerMetrics() = default;
  ServerMetrics(const ServerMetrics&) = delete;
  ServerMetrics& operator=(const ServerMetrics&) = delete;

  // One answered request (or one closed at a deadline, status 408), with the time from its first
  // byte to its answer: none for one that never arrived whole (the histogram takes it as 0, the
  // answer times leave it out). A 500 of a score script is a store error; 408, 413, 414 and 431
  // are refusals by a limit.
  void CountRequest(RequestKind kind, int status, std::optional<std::chrono::nanoseconds> answered);
  RequestCounts Requests() const;
  enum class ConnectionRefusal { Total, Address };
  void CountRefusedConnection(ConnectionRefusal refusal);
  void CountStoreError() { storeErrors_.fetch_add(1, std::memory_order_relaxed); }
  void ConnectionOpened() { openConnections_.fetch_add(1, std::memory_order_relaxed); }
  void ConnectionClosed() { openConnections_.fetch_sub(1, std::memory_order_relaxed); }

  // Every metric in the Prometheus text exposition format (version 0.0.4).
  // `implausibleUploads`: the uploads the plausibility limits refused (they count them themselves).
  std::string Text(std::uint64_t implausibleUploads = 0) const;

  static constexpr double kBuckets[] = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1, 2.5, 5, 10};
  static constexpr std::size_t kBucketCount = std::size(kBuckets);

 private:
  using Counter = std::atomic<std::uint64_t>;
  struct Latency {
    std::array<Counter, kBucketCount + 1> buckets{};  // not cumulative; the last is past every bound
    Counter microseconds{0};
  };

  std::array<std::array<Counter, kStatuses>, kKinds> requests_{};
  std::array<Latency, kKinds> latency_{};
  std::array<Counter, kAnswerTimeBuckets> answerTimes_{};
  std::atomic<std::int64_t> openConnections_{0};
  Counter refusedTotal_{0};
  Counter refusedAddress_{0};
  Counter refusedSize_{0};
  Counter refusedDeadline_{0};
  Counter storeErrors_{0};
};

}  // namespace snail::server
