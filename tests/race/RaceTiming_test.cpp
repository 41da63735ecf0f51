// A person tapping five times a second wins a race of a new pair of profiles in half a minute or so.
#include <gtest/gtest.h>

#include "support/race/RaceFixture.h"

namespace snail::test {
namespace {

class RaceTiming : public RaceFixture, public ::testing::WithParamInterface<int> {
 protected:
  // Taps lane 0's button every 12 frames (five a second), holding each for 6 frames, as a person
  // would: holding on at a barrier until it breaks, and letting go while the falcon threatens.
  // Returns the seconds from the race's start (the end of the camera's opening move) to the
  // crossing, or a negative number when it did not cross within a minute and a half.
  float TimeToFinish(int firstTapFrame) {
    double startedAt = -1;
    game.Step(firstTapFrame);
    bool held = false;
    for (int frame = 0; frame < 60 * 90; ++frame) {
      if (startedAt < 0 && gameManager::HasStarted()) startedAt = Time::timeAsDouble();
      if (gameManager::HasEnded()) return static_cast<float>(Time::timeAsDouble() - startedAt);
      const bool atBarrier =
          snail(0).isFacingBarrier && slot(0).CurrentControllerType == PlayerSlot::ControllerType::Button;
      if (atBarrier && !held) PressButton(0);
      if (!atBarrier && (held || frame % 12 == 6)) ReleaseButton(0);
      if (!atBarrier && !held && frame % 12 == 0 && !snail(0).isThreatened) PressButton(0);
      held = atBarrier;
      game.Step();
    }
    return -1;
  }
};

TEST_P(RaceTiming, FiveTapsASecondCrossTheFinishIn25To45Seconds) {
  StartRace();
  // The first tap stops the bar wherever its knob stands by then: each start frame gives the race
  // another opening move.
  const float seconds = TimeToFinish(GetParam());
  EXPECT_GE(seconds, 25) << "knob at the first tap: " << bar(0).KnobFraction();
  EXPECT_LE(seconds, 45);
  EXPECT_EQ(gameManager::WinningProfile, slot(0).MyProfile);
}

INSTANTIATE_TEST_SUITE_P(FirstTapFrames, RaceTiming, ::testing::Values(0, 7, 14, 28, 40, 50));

}  // namespace
}  // namespace snail::test
