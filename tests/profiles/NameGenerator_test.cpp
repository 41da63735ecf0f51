// Generated names: a snail word and a number, never one a profile already has.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "profiles/NameGenerator.h"
#include "profiles/PrefsManager.h"
#include "support/HeadlessGame.h"
#include "support/profiles/ProfileState.h"

namespace snail::test {
namespace {

using Assets::NameGenerator;

// Checks that generated names avoid those in the shared profile list, which the fixture resets
// before and after each test because it is static. Take adds a name, and TakeAllShortNamesBut
// fills the list with the words numbered 0 to 99, leaving one name free.
struct NameGeneratorTest : ::testing::Test {
  HeadlessGame game;
  void SetUp() override { ResetProfileState(); }
  void TearDown() override { ResetProfileState(); }

  void Take(const std::string& name) {
    // The count before adding is the new profile's position.
    PrefsManager::playerProfileList.Add(Profile(name, 0, PrefsManager::playerProfileList.Count()));
  }
  void TakeAllShortNamesBut(const std::string& free) {
    for (const char* word : NameGenerator::kWords)
      for (int n = 0; n < 100; ++n)
        if (word + std::to_string(n) != free) Take(word + std::to_string(n));
  }
};

TEST_F(NameGeneratorTest, WithAnEmptyListTheFirstCandidateIsReturned) {
  Random::InitState(99);
  const std::string first = NameGenerator::DoTheGeneration();
  // The same seed replays the same draws, so both calls reach the same candidate.
  Random::InitState(99);
  EXPECT_EQ(NameGenerator::GenerateName(), first);
}

TEST_F(NameGeneratorTest, NeverYieldsATakenName) {
  TakeAllShortNamesBut("SNAIL7");
  EXPECT_EQ(NameGenerator::GenerateName(), "SNAIL7");
  Take("SNAIL7");
  // All 1000 taken: a larger number instead of an endless loop.
  const std::string name = NameGenerator::GenerateName();
  // At least three digits, so the number lies beyond the short range of 0 to 99.
  EXPECT_THAT(name, ::testing::MatchesRegex("[A-Z]+[1-9][0-9]{2,}"));
  EXPECT_FALSE(NameGenerator::IsNameInProfileList(name));
}

TEST_F(NameGeneratorTest, LookupIsExactAndCaseSensitive) {
  Take("SNAIL7");
  EXPECT_TRUE(NameGenerator::IsNameInProfileList("SNAIL7"));
  EXPECT_FALSE(NameGenerator::IsNameInProfileList("snail7"));
  EXPECT_FALSE(NameGenerator::IsNameInProfileList("SNAIL"));
}

}  // namespace
}  // namespace snail::test
