// The minute's summary line of the requests counted, and its reporter.
#include "RequestStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ServerLog.h"

namespace snail::server {

namespace {

// Indexed by the kind's number, so the order has to stay that of RequestKind.
constexpr const char* kKindNames[ServerMetrics::kKinds] = {"AddScore", "TopScores", "GetRank", "DeleteRecords",
                                                           "file",     "healthz",   "metrics", "other"};

}  // namespace

// Takes the current counts as the baseline, so requests counted before this call stay out of the
// first summary.
void RequestStats::Follow(const ServerMetrics& metrics) {
  std::lock_guard lock(mutex_);
  metrics_ = &metrics;
  kept_.reset();
  last_ = metrics.Requests();
}

// A second call changes nothing: metrics_ is null by then, and the counts kept by the first
// remain.
void RequestStats::Unfollow() {
  std::lock_guard lock(mutex_);
  if (metrics_) kept_ = metrics_->Requests();
  metrics_ = nullptr;
}

std::string RequestStats::Summary() {
  std::lock_guard lock(mutex_);
  if (!metrics_ && !kept_) return {};
  ServerMetrics::RequestCounts now = metrics_ ? metrics_->Requests() : *kept_;
  std::uint64_t total = 0;
  std::string kinds;
  for (std::size_t k = 0; k < ServerMetrics::kKinds; ++k) {
    std::array<std::uint64_t, kStatuses.size() + 1> counts{};  // the last: any other status
    for (std::size_t s = 0; s < ServerMetrics::kStatuses; ++s) {
      std::uint64_t n = now.byStatus[k][s] - last_.byStatus[k][s];
      // A status not in kStatuses gives end(), whose index is the extra last slot: 404 lands in
      // slot 5, 302 in slot 15.
      auto named = std::find(kStatuses.begin(), kStatuses.end(), ServerMetrics::kFirstStatus + static_cast<int>(s));
      counts[static_cast<std::size_t>(named - kStatuses.begin())] += n;
      total += n;
    }
    std::string statuses;
    for (std::size_t s = 0; s < counts.size(); ++s) {
      if (counts[s] == 0) continue;
      statuses += (statuses.empty() ? " " : ", ") +
                  (s < kStatuses.size() ? std::to_string(kStatuses[s]) : std::string("other")) + " " +
                  std::to_string(counts[s]);
    }
    if (!statuses.empty()) kinds += std::string(kinds.empty() ? ": " : "; ") + kKindNames[k] + statuses;
  }
  std::array<std::uint64_t, ServerMetrics::kAnswerTimeBuckets> times{};
  std::uint64_t timed = 0;
  for (std::size_t i = 0; i < times.size(); ++i) timed += times[i] = now.byAnswerTime[i] - last_.byAnswerTime[i];
  // Moved forward even when the summary turns out empty, so the next one starts from here.
  last_ = now;
  if (total == 0) return {};
  std::string line = std::to_string(total) + " requests" + kinds;
  if (timed > 0) {
    auto percentile = [&](double share) {
      // The rank of the wanted answer, rounded up so that it is at least 1 and an empty leading
      // bucket is never picked. With buckets 3, 1, 1, p50 wants the 3rd answer and gets the first
      // bucket's end, p99 wants the 5th and gets the third's.
      auto wanted = static_cast<std::uint64_t>(std::ceil(share * static_cast<double>(timed)));
      std::uint64_t seen = 0;
      for (std::size_t i = 0; i < times.size(); ++i)
        if ((seen += times[i]) >= wanted) return ServerMetrics::AnswerTimeBucketEndMs(i);
      return ServerMetrics::AnswerTimeBucketEndMs(times.size() - 1);
    };
    char figures[64];
    std::snprintf(figures, sizeof figures, "; p50 %.2f ms, p99 %.2f ms", percentile(0.5), percentile(0.99));
    line += figures;
  }
  return line;
}

// The wait returns false on a timeout, which writes a report, and true once stopping_ is set,
// which ends the thread.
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
  // Joined before the last report, because since_ is then no longer used by the thread.
  thread_.join();
  Report(since_);
}

void StatsReporter::Report(std::chrono::steady_clock::time_point since) {
  auto now = std::chrono::steady_clock::now();
  // `since` is a copy, so the interval's start survives this; an interval without requests is
  // dropped, not added to the next line's seconds.
  since_ = now;
  std::string summary = stats_.Summary();
  if (summary.empty()) return;
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - since).count();
  log_.Line("summary of the last " + std::to_string(seconds) + " s: " + summary);
}

}  // namespace snail::server
