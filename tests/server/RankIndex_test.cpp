// The in-memory rank order: shared ranks for equal scores, scores that only grow, top list order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>

#include "RankIndex.h"

namespace snail::server {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::Optional;

// Tests the optional before reading it, so a missing key fails the match instead of dereferencing
// an empty value.
MATCHER_P2(IsRanked, rank, score, "") { return arg && arg->rank == rank && arg->score == score; }

std::vector<std::string> Keys(const std::vector<ScoreEntry>& entries) {
  std::vector<std::string> keys;
  for (const ScoreEntry& e : entries) keys.push_back(e.key);
  return keys;
}

TEST(RankIndex, EqualScoresShareTheBetterRank) {
  RankIndex index;
  index.Raise("a", 50, 1);
  index.Raise("b", 70, 2);
  index.Raise("c", 70, 3);
  index.Raise("d", 90, 4);
  EXPECT_THAT(index.RankOf("d"), IsRanked(1, 90.0));
  EXPECT_THAT(index.RankOf("b"), IsRanked(2, 70.0));
  EXPECT_THAT(index.RankOf("c"), IsRanked(2, 70.0));
  // Ranks after a tie skip ahead: 90, 70 and 70 are above 50, so "a" is fourth and nobody is
  // third.
  EXPECT_THAT(index.RankOf("a"), IsRanked(4, 50.0));
  EXPECT_EQ(index.RankOf("nobody"), std::nullopt);
}

TEST(RankIndex, TopListsHigherScoresFirstAndTheEarlierOfEqualScores) {
  RankIndex index;
  // The third argument is the time that orders equal scores. "late" is added first but carries the
  // later time, so the order of the calls cannot produce the expected list.
  index.Raise("late", 70, 20);
  index.Raise("early", 70, 10);
  index.Raise("best", 90, 30);
  index.Raise("low", -5, 5);
  // Asking for more entries than there are returns them all.
  EXPECT_THAT(Keys(index.Top(10)), ElementsAre("best", "early", "late", "low"));
  EXPECT_THAT(Keys(index.Top(2)), ElementsAre("best", "early"));
  EXPECT_TRUE(index.Top(0).empty());
}

TEST(RankIndex, AHigherScoreReplacesTheOldOneALowerOrEqualOneChangesNothing) {
  RankIndex index;
  EXPECT_TRUE(index.Raise("a", 10, 1));
  EXPECT_TRUE(index.Raise("b", 20, 2));
  // The entry at 10 must go when 30 comes in; if it stayed, the size would be 3.
  EXPECT_TRUE(index.Raise("a", 30, 3));
  EXPECT_EQ(index.size(), 2u);
  EXPECT_THAT(index.RankOf("a"), IsRanked(1, 30.0));
  EXPECT_THAT(index.RankOf("b"), IsRanked(2, 20.0));

  EXPECT_TRUE(index.Raise("c", 30, 4));
  EXPECT_FALSE(index.Raise("a", 30, 5));  // same score again: still reached at time 3, so still before c
  EXPECT_FALSE(index.Raise("a", 5, 6));   // a late, lower upload
  EXPECT_THAT(Keys(index.Top(3)), ElementsAre("a", "c", "b"));
  EXPECT_EQ(index.ScoreOf("a"), 30.0);

  index.Clear();
  EXPECT_EQ(index.size(), 0u);
  EXPECT_EQ(index.RankOf("a"), std::nullopt);
  EXPECT_TRUE(index.Top(5).empty());
}

// Many random changes over few distinct scores (so ties are common), checked against counting.
TEST(RankIndex, AgreesWithCountingAfterRandomChanges) {
  RankIndex index;
  std::map<std::string, double> scores;
  // A fixed seed gives the same sequence in every run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int step = 0; step < 5000; ++step) {
    std::string key = std::to_string(random() % 300);
    // Scores are the 40 halves from 0 to 19.5. A double holds them exactly, so comparing with ==
    // is sound.
    double score = static_cast<double>(random() % 40) / 2;
    index.Raise(key, score, step);
    // The model keeps the highest score per key, the rule Raise follows; a key not seen before
    // starts at its first score.
    scores[key] = std::max(scores.count(key) ? scores[key] : score, score);
    // Checking compares every key with every other, up to 300 * 300 pairs, so it runs only at
    // every 97th step.
    if (step % 97 != 0) continue;
    for (const auto& [k, s] : scores) {
      // Adds one for each strictly higher score. For 5, 5 and 3 this gives ranks 1, 1 and 3.
      std::int64_t higher = 0;
      for (const auto& [other, o] : scores) higher += o > s;
      ASSERT_THAT(index.RankOf(k), IsRanked(higher + 1, s)) << k << " at step " << step;
    }
  }
  EXPECT_EQ(index.size(), scores.size());
  std::vector<ScoreEntry> all = index.Top(scores.size());
  for (std::size_t i = 1; i < all.size(); ++i) EXPECT_GE(all[i - 1].score, all[i].score);
}

}  // namespace
}  // namespace snail::server
