// The race as tuned for a new pair of players (combined score 0): a person tapping five times a
// second (ScriptedPerson) against the computer at level 1, the level such a race gets, and at 10.
#include <gtest/gtest.h>

#include "ai/ScriptedPerson.h"

namespace snail::test {
namespace {

struct RaceResult {
  bool personWon = false;
  float seconds = 0;  // from the race's start to the crossing
  int falconAttacks = 0;
  bool metBarrier[2] = {false, false};
  int bonuses = 0;
};

// One race of the scripted person on lane 0 against the computer on lane 1; the computer's level
// is the race's own (1 at combined score 0) unless one is given.
RaceResult Race(std::uint32_t seed, std::optional<float> level = std::nullopt) {
  HazardRace race(HeadlessGameOptions{.seed = seed});
  race.Start({.players = 1, .startNow = false});
  EXPECT_FLOAT_EQ(race.ai(1)->DifficultyLevel, 1);
  if (level) race.ai(1)->SetDifficulty(*level);
  ScriptedPerson person(race, 0, seed * 7919u);
  RaceResult r;
  double startedAt = -1;
  for (int frame = 0; frame < 60 * 150 && !gameManager::HasEnded(); ++frame) {
    if (startedAt < 0 && gameManager::HasStarted()) startedAt = Time::timeAsDouble();
    for (int lane = 0; lane < 2; ++lane) r.metBarrier[lane] |= race.snail(lane).isFacingBarrier;
    person.Frame();
    race.game.Step();
  }
  EXPECT_TRUE(gameManager::HasEnded()) << "seed " << seed;
  r.personWon = gameManager::WinningProfile == race.slot(0).MyProfile;
  r.seconds = static_cast<float>(Time::timeAsDouble() - startedAt);
  r.falconAttacks = race.falcon->attacksStarted;
  r.bonuses = race.bonuses->bonusesCreated;
  return r;
}

constexpr int kRaces = 10;

TEST(Tuning, APersonTappingFiveTimesASecondBeatsTheLevelOneComputerInARaceOf25To45Seconds) {
  int wins = 0;
  for (std::uint32_t seed = 1; seed <= kRaces; ++seed) {
    const RaceResult r = Race(seed);
    wins += r.personWon ? 1 : 0;
    EXPECT_GE(r.seconds, 25) << "seed " << seed;
    EXPECT_LE(r.seconds, 45) << "seed " << seed;
    EXPECT_GE(r.falconAttacks, 1) << "seed " << seed;
    EXPECT_GE(r.bonuses, 1) << "seed " << seed;
    // The winner cannot cross without breaking its barrier.
    EXPECT_TRUE(r.metBarrier[r.personWon ? 0 : 1]) << "seed " << seed;
  }
  EXPECT_GT(wins, kRaces / 2);
}

TEST(Tuning, TheLevelTenComputerBeatsSuchAPersonMostOfTheTime) {
  int computerWins = 0, bothMetBarriers = 0;
  for (std::uint32_t seed = 1; seed <= kRaces; ++seed) {
    const RaceResult r = Race(seed, 10.0f);
    computerWins += r.personWon ? 0 : 1;
    bothMetBarriers += r.metBarrier[0] && r.metBarrier[1] ? 1 : 0;
    EXPECT_GE(r.bonuses, 1) << "seed " << seed;
  }
  EXPECT_GT(computerWins, kRaces / 2);
  EXPECT_GT(bothMetBarriers, kRaces / 2);
}

}  // namespace
}  // namespace snail::test
