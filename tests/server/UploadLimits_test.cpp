// The plausibility rules of uploads: each rule on its own, switched off, and through the server
// with its 403 and log line.
#include "UploadLimits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "screens/race/RaceScreenLayout.h"
#include "support/TempDir.h"
#include "support/server/ServerProcess.h"

namespace snail::server {
namespace {

using Clock = UploadLimits::Clock;
using std::chrono::seconds;

// The bound is worked out from the race's layout (the field's scale is stretched by at most √10);
// it must still hold when the layout changes.
TEST(UploadLimitsTest, TheRaiseBoundCoversTwiceTheLongestField) {
  const double longestFinish = 100.0 * RaceLayout::kFieldScaleX * std::sqrt(10.0);
  const double longestField = longestFinish - RaceLayout::kSlotX;
  EXPECT_GE(kMostOneRaceAdds, 2 * longestField);
  EXPECT_LT(kMostOneRaceAdds, 3 * longestField);
}

TEST(UploadLimitsTest, EachRuleRefusesWhatNoRaceCouldDo) {
  UploadLimits limits;
  const auto start = Clock::now();
  struct Case {
    const char* what;
    std::optional<double> stored;
    double score;
    const char* rule;  // null: let through
  };
  const Case cases[] = {
      {"a new key's first race", std::nullopt, 14'000, nullptr},
      {"a new key on the longest field", std::nullopt, kMostOneRaceAdds, nullptr},
      {"a new key with more than a race", std::nullopt, kMostOneRaceAdds + 1, "max-first-score"},
      {"a re-aimed upload (Bob7, 12 read as Bob, 712000)", std::nullopt, 712'000, "max-first-score"},
      {"one race on", 500'000, 500'000 + kMostOneRaceAdds, nullptr},
      {"more than one race on", 500'000, 500'001 + kMostOneRaceAdds, "max-raise"},
      {"a lower score", 9e9, 1, nullptr},
  };
  int key = 0;
  for (const Case& c : cases) {
    auto why = limits.Refusal("K|" + std::to_string(key++), c.stored, c.score, start);
    if (!c.rule)
      EXPECT_FALSE(why) << c.what << ": " << *why;
    else
      EXPECT_TRUE(why && why->rfind(c.rule, 0) == 0) << c.what << ": " << why.value_or("let through");
  }
  EXPECT_EQ(limits.refused(), 3u);
}

TEST(UploadLimitsTest, AKeyRisesAFewTimesAMinuteAndKeptScoresNeverCount) {
  UploadLimits limits;
  const auto start = Clock::now();
  double score = 0;
  for (int i = 0; i < kMostRaisesPerMinute; ++i)
    EXPECT_FALSE(limits.Refusal("K|A", score, score + 1000, start + seconds(i)));
  auto why = limits.Refusal("K|A", score, score + 1000, start + seconds(30));
  ASSERT_TRUE(why);
  EXPECT_EQ(why->rfind("max-raises-per-minute", 0), 0u) << *why;
  // Uploads that keep the stored score, and other keys, are not held back.
  EXPECT_FALSE(limits.Refusal("K|A", 5000, 5000, start + seconds(31)));
  EXPECT_FALSE(limits.Refusal("K|B", 0, 1000, start + seconds(31)));
  // A minute after its first raise the key may rise again.
  EXPECT_FALSE(limits.Refusal("K|A", score, score + 1000, start + seconds(60)));
}

TEST(UploadLimitsTest, SwitchedOffRulesLetEverythingThrough) {
  UploadLimits limits(UploadLimitSettings{std::nullopt, std::nullopt, std::nullopt});
  EXPECT_FALSE(limits.active());
  const auto start = Clock::now();
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(limits.Refusal("K|A", i * 1e9, (i + 1) * 1e9, start));
  EXPECT_FALSE(limits.Refusal("K|NEW", std::nullopt, 1e12, start));
}

TEST(UploadLimitsTest, ANewKeyIsRefusedWhileTheMemoryOfRecentRaisesIsFull) {
  UploadLimitSettings settings;
  settings.maxRememberedKeys = 3;
  UploadLimits limits(settings);
  const auto start = Clock::now();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(limits.Refusal("K|" + std::to_string(i), 0, 1000, start));
  EXPECT_TRUE(limits.Refusal("K|NEW", 0, 1000, start + seconds(10)));
  EXPECT_FALSE(limits.Refusal("K|NEW", 0, 1000, start + seconds(61)));  // the old ones have aged out
}

TEST(UploadLimitsServerTest, ImplausibleUploadsGet403AndOneLogLineNamingTheRule) {
  test::TempDir dir;
  const std::string secret = "limits-tests-secret-22";
  std::ofstream(dir.path() / "secret") << secret << "\n";
  test::ServerProcess server({"--data-dir", dir.path().string(), "--max-raises-per-minute", "2"},
                             dir.path() / "server.log");
  httplib::Client client = server.Client();
  auto status = [&](const std::string& key, const std::string& score) {
    auto result = test::UploadScore(client, key, score, secret);
    return result ? result->status : -1;
  };
  EXPECT_EQ(status("dev|Bob7", "12"), 200);
  EXPECT_EQ(status("dev|Bob", "712000"), 403);  // a captured upload re-aimed, digits moved into the score
  EXPECT_EQ(status("dev|Ann", "100000"), 200);
  EXPECT_EQ(status("dev|Ann", "300000"), 403);
  EXPECT_EQ(status("dev|Ann", "200000"), 200);
  EXPECT_EQ(status("dev|Ann", "210000"), 403);  // the third raise within the minute
  EXPECT_EQ(status("dev|Ann", "150000"), 200);  // lower: kept, and never refused
  EXPECT_EQ(status("dev|Cy", "-1"), 400);
  EXPECT_EQ(status("dev|Cy", "nan"), 400);
  EXPECT_EQ(status("dev|Cy", "inf"), 400);
  EXPECT_EQ(client.Get("/GetRank.php?name=dev%7cAnn")->body, "1|200000");
  EXPECT_NE(client.Get("/metrics")->body.find("snail_uploads_refused_total{reason=\"plausibility\"} 3\n"),
            std::string::npos);
  ASSERT_EQ(server.Stop(), 0);  // the log is whole once the server has stopped
  std::string log = server.Log();
  EXPECT_NE(log.find("by the rule max-first-score"), std::string::npos) << log;
  EXPECT_NE(log.find("by the rule max-raise:"), std::string::npos) << log;
  EXPECT_NE(log.find("by the rule max-raises-per-minute"), std::string::npos) << log;
}

}  // namespace
}  // namespace snail::server
