// The log's summary line, read from the server's request counts.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "RequestStats.h"
#include "ServerLog.h"

namespace snail::server {
namespace {

using std::chrono::microseconds;

TEST(RequestStats, SumsTheServersCountsByKindAndStatusWithTheMedianAndThe99thPercentileAndStartsAgain) {
  ServerMetrics metrics;
  metrics.CountRequest(RequestKind::GetRank, 200, microseconds(300));  // before it follows: not summed
  RequestStats stats;
  stats.Follow(metrics);
  EXPECT_EQ(stats.Summary(), "");
  // 98 quick answers, two slow ones: the median is quick, the 99th percentile slow.
  for (int i = 0; i < 98; ++i) metrics.CountRequest(RequestKind::GetRank, 200, microseconds(300));
  metrics.CountRequest(RequestKind::AddScore, 500, microseconds(40'000));
  metrics.CountRequest(RequestKind::AddScore, 200, microseconds(40'000));
  metrics.CountRequest(RequestKind::Other, 408, std::nullopt);  // never arrived whole: counted, not timed
  metrics.CountRequest(RequestKind::File, 299, microseconds(10));
  std::string summary = stats.Summary();
  EXPECT_EQ(summary.substr(0, summary.find("; p50")),
            "102 requests: AddScore 200 1, 500 1; GetRank 200 98; file other 1; other 408 1")
      << summary;
  double p50 = 0, p99 = 0;
  ASSERT_EQ(std::sscanf(summary.substr(summary.find("; p50")).c_str(), "; p50 %lf ms, p99 %lf ms", &p50, &p99), 2)
      << summary;
  // Within the bucket width (a fourth of a doubling).
  EXPECT_GE(p50, 0.3);
  EXPECT_LT(p50, 0.3 * 1.19);
  EXPECT_GE(p99, 40.0);
  EXPECT_LT(p99, 40.0 * 1.19);
  EXPECT_EQ(stats.Summary(), "");
  EXPECT_NE(metrics.Text().find("snail_requests_total{kind=\"get_rank\",status=\"200\"} 99\n"), std::string::npos)
      << "the metrics keep the running total";

  // The server goes before the last summary: it still tells what came since the one before.
  metrics.CountRequest(RequestKind::TopScores, 200, microseconds(100));
  stats.Unfollow();
  metrics.CountRequest(RequestKind::TopScores, 200, microseconds(100));
  summary = stats.Summary();
  EXPECT_EQ(summary.substr(0, summary.find("; p50")), "1 requests: TopScores 200 1") << summary;
  EXPECT_EQ(stats.Summary(), "");
}

TEST(RequestStats, TheReporterWritesASummaryEachIntervalAndOneAtItsEnd) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  {
    ServerLog log(out);
    ServerMetrics metrics;
    RequestStats stats;
    stats.Follow(metrics);
    {
      StatsReporter reporter(stats, log, std::chrono::milliseconds(100));
      metrics.CountRequest(RequestKind::TopScores, 200, microseconds(100));
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
      metrics.CountRequest(RequestKind::TopScores, 200, microseconds(100));
    }
  }
  std::rewind(out);
  std::string text;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
  std::fclose(out);
  std::size_t first = text.find("summary of the last 0 s: 1 requests: TopScores 200 1; p50 ");
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_NE(text.find("summary of the last 0 s: 1 requests: TopScores 200 1; p50 ", first + 1), std::string::npos)
      << text;
  EXPECT_EQ(text.find("summary", text.find("summary", first + 1) + 1), std::string::npos)
      << "quiet intervals say nothing";
}

}  // namespace
}  // namespace snail::server
