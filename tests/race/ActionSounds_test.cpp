// The lane actions' sounds: each heard once as its action begins, a person's only from a person's
// lane, what befalls a snail from both.
#include <gtest/gtest.h>

#include "art/sound/SoundBank.h"
#include "audio/SoundPlayer.h"
#include "platform/audio/HeadlessAudioOutput.h"
#include "support/race/HazardRace.h"

namespace snail::test {
namespace {

using Sound = SoundPlayer::ActionSound;

class ActionSoundsTest : public ::testing::Test, public HazardRace {
 protected:
  HeadlessAudioOutput& audio = HeadlessAudioOutput::Install(game.engine());
  std::size_t Heard(Sound sound) const {
    return audio.StartsOf(SoundBank::Sounds().actions[static_cast<std::size_t>(sound)]->name()).size();
  }
};

TEST_F(ActionSoundsTest, ATapAHeldChargeItsBurstTheReleaseAndTheHideEachSoundOnce) {
  Start();
  audio.Clear();
  PassBarWithWhite(0);
  EXPECT_EQ(Heard(Sound::Tap), 1u) << "the bar's stop is a tap too";
  EXPECT_EQ(Heard(Sound::Release), 0u) << "a quick tap is no release";

  PressButton(0);
  game.Step(30);  // past the start of the charge (0.4 s)
  EXPECT_EQ(Heard(Sound::Tap), 2u);
  EXPECT_EQ(Heard(Sound::Charge), 1u);
  EXPECT_EQ(Heard(Sound::SuperPush), 0u);
  ASSERT_TRUE(game.StepUntil([&] { return anim(0).currentAnimState == SnailAnimState::Breaking; }, 60));
  game.Step();
  EXPECT_EQ(Heard(Sound::SuperPush), 1u);
  ReleaseButton(0);
  game.Step();
  EXPECT_EQ(Heard(Sound::Release), 1u);
  EXPECT_EQ(Heard(Sound::Hide), 0u);
  game.Step(60);  // let go for longer than the hide takes (0.7 s)
  EXPECT_TRUE(snail(0).isHidden);
  EXPECT_EQ(Heard(Sound::Hide), 1u);
  EXPECT_EQ(Heard(Sound::Tap), 2u) << "nothing else made a tap";
}

TEST_F(ActionSoundsTest, TheFalconsStrikeAndABarrierAreHeardFromEitherLane) {
  Start();
  PassBarWithWhite(0);
  PassBarWithWhite(1);
  audio.Clear();
  // A barrier in lane 1's way.
  const std::vector<BarrierBehaviour*> ahead = BarriersOf(1);
  ASSERT_FALSE(ahead.empty());
  Teleport(1, ahead.front()->transform().position().x);
  game.Step(3);
  ASSERT_TRUE(snail(1).isFacingBarrier);
  EXPECT_EQ(Heard(Sound::BarrierHit), 1u);
  game.Step(10);
  EXPECT_EQ(Heard(Sound::BarrierHit), 1u) << "once, while it stands in the way";

  // The falcon strikes the leader, lane 0, out in front of every barrier.
  ClearBarriers();
  Teleport(0, 3000);
  Teleport(1, 0);
  falcon->currentCounterTime = 0;
  ASSERT_TRUE(game.StepUntil([&] { return anim(0).currentAnimState == SnailAnimState::Panic; }, 60 * 5));
  game.Step();
  EXPECT_EQ(Heard(Sound::FalconDive), 1u);
}

TEST_F(ActionSoundsTest, TheComputersOwnTapsAreNotHeardAndNothingSoundsAfterTheFinish) {
  HazardRaceSetup setup;
  setup.players = 1;
  Start(setup);
  audio.Clear();
  game.Step(60 * 4);
  ASSERT_EQ(slot(1).CurrentControllerType, PlayerSlot::ControllerType::Button) << "the computer has been tapping";
  EXPECT_EQ(Heard(Sound::Tap), 0u);
  EXPECT_EQ(Heard(Sound::Charge), 0u);

  gameManager::SetHasEnded(true);
  PressButton(0);
  game.Step(2);
  EXPECT_EQ(Heard(Sound::Tap), 0u);
}

}  // namespace
}  // namespace snail::test
