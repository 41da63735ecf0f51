// Counting the requests and the minute's summary line.
#include "RequestStats.h"

#include <cmath>
#include <cstdio>

#include "ServerLog.h"

namespace snail::server {

namespace {

constexpr const char* kKindNames[RequestStats::kKinds] = {"AddScore", "TopScores", "GetRank", "DeleteRecords",
                                                          "file",     "healthz",   "metrics", "other"};

std::size_t StatusIndex(int status) {
  for (std::size_t i = 0; i + 1 < RequestStats::kStatuses.size(); ++i)
    if (RequestStats::kStatuses[i] == status) return i;
  return RequestStats::kStatuses.size() - 1;
}

// The bucket of a time: 4 per doubling of the microseconds.
std::size_t TimeIndex(std::chrono::nanoseconds time) {
  double micros = static_cast<double>(time.count()) / 1000.0;
  if (micros <= 1) return 0;
  auto index = static_cast<std::size_t>(std::log2(micros) * 4) + 1;
  return std::min(index, RequestStats::kTimeBuckets - 1);
}

// The upper edge of a bucket, in milliseconds.
double TimeOf(std::size_t index) { return std::exp2(static_cast<double>(index) / 4.0) / 1000.0; }

}  // namespace

void RequestStats::Count(RequestKind kind, int status, std::optional<std::chrono::nanoseconds> answered) {
  counts_[static_cast<std::size_t>(kind)][StatusIndex(status)].fetch_add(1, std::memory_order_relaxed);
  if (answered) times_[TimeIndex(*answered)].fetch_add(1, std::memory_order_relaxed);
}

std::string RequestStats::Summary() {
  std::uint64_t total = 0;
  std::string kinds;
  for (std::size_t k = 0; k < kKinds; ++k) {
    std::string statuses;
    for (std::size_t s = 0; s < kStatuses.size(); ++s) {
      std::uint64_t n = counts_[k][s].exchange(0, std::memory_order_relaxed);
      if (n == 0) continue;
      total += n;
      statuses += (statuses.empty() ? " " : ", ") +
                  (kStatuses[s] ? std::to_string(kStatuses[s]) : std::string("other")) + " " + std::to_string(n);
    }
    if (!statuses.empty()) kinds += std::string(kinds.empty() ? ": " : "; ") + kKindNames[k] + statuses;
  }
  std::array<std::uint64_t, kTimeBuckets> times{};
  std::uint64_t timed = 0;
  for (std::size_t i = 0; i < kTimeBuckets; ++i) timed += times[i] = times_[i].exchange(0, std::memory_order_relaxed);
  if (total == 0) return {};
  std::string line = std::to_string(total) + " requests" + kinds;
  if (timed > 0) {
    auto percentile = [&](double share) {
      auto wanted = static_cast<std::uint64_t>(std::ceil(share * static_cast<double>(timed)));
      std::uint64_t seen = 0;
      for (std::size_t i = 0; i < kTimeBuckets; ++i)
        if ((seen += times[i]) >= wanted) return TimeOf(i);
      return TimeOf(kTimeBuckets - 1);
    };
    char figures[64];
    std::snprintf(figures, sizeof figures, "; p50 %.2f ms, p99 %.2f ms", percentile(0.5), percentile(0.99));
    line += figures;
  }
  return line;
}

StatsReporter::StatsReporter(RequestStats& stats, ServerLog& log, std::chrono::milliseconds every)
    : stats_(stats), log_(log), every_(every), since_(std::chrono::steady_clock::now()), thread_([this] {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, every_, [this] { return stopping_; })) Report(since_);
      }) {}

StatsReporter::~StatsReporter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
  Report(since_);
}

void StatsReporter::Report(std::chrono::steady_clock::time_point since) {
  auto now = std::chrono::steady_clock::now();
  since_ = now;
  std::string summary = stats_.Summary();
  if (summary.empty()) return;
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - since).count();
  log_.Line("summary of the last " + std::to_string(seconds) + " s: " + summary);
}

}  // namespace snail::server
