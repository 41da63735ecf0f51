// The snail's bonus states and timers, and its animation switcher.
#include <gtest/gtest.h>

#include "platform/anim/Clip.h"
#include "support/race/RaceFixture.h"

namespace snail::test {
namespace {

// Gives one snail of a started race its bonuses, or drives its animation switcher directly, and
// reads the state back after counted frames. Sixty frames make a second, so the step counts stand
// just before or just after the moment a timer should run out. Bonuses of one kind share a timer:
// taking another adds to the time left and does not strengthen the effect.
class Snail : public RaceFixture {};

TEST_F(Snail, TwoSpeederBonusesDoubleTheSpeedOnceForTwentyFourSeconds) {
  StartRace();
  SnailController& s = snail(0);
  EXPECT_FALSE(s.Speeder->activeSelf());
  s.SpeedBonus();
  s.SpeedBonus();
  game.Step();
  // The speed is 2 and not 4: the second bonus only adds its time.
  EXPECT_FLOAT_EQ(s.speed, 2);
  EXPECT_TRUE(s.isSpeeded);
  EXPECT_TRUE(s.Speeder->activeSelf());
  // 1 + 1380 = 1381 frames, short of the 1440 that make 24 seconds; the 62 below bring it to 1443,
  // just past the end.
  game.Step(60 * 23);
  EXPECT_FLOAT_EQ(s.speed, 2);
  game.Step(62);
  EXPECT_FLOAT_EQ(s.speed, 1);
  EXPECT_FALSE(s.isSpeeded);
  EXPECT_FALSE(s.Speeder->activeSelf());
}

TEST_F(Snail, TheShieldShowsForTwelveSecondsAndANewOneAddsToTheRest) {
  StartRace();
  SnailController& s = snail(0);
  s.ShieldBonus();
  game.Step(60 * 6);
  s.ShieldBonus();  // 6 left + 12
  // After the second bonus 360 + 720 = 1080 frames remain. These 1020 leave 60, and the next 62
  // run past them.
  game.Step(60 * 17);
  EXPECT_TRUE(s.isShielded);
  EXPECT_TRUE(s.Shield->activeSelf());
  game.Step(62);
  EXPECT_FALSE(s.isShielded);
  EXPECT_FALSE(s.Shield->activeSelf());
}

TEST_F(Snail, InvisibilityFadesBodyAndAntennaButNotTheHelmet) {
  StartRace();
  SnailController& s = snail(0);
  const Color helmet = slot(0).HelmetClip->colorMultiplier();
  s.InvisibilityBonus();
  EXPECT_TRUE(s.isInvisible);  // at once, before the fade
  game.Step(90);
  EXPECT_NEAR(s.myClip->colorMultiplier().a, 0.15f, 0.011f);
  EXPECT_NEAR(s.myAntennaClip->colorMultiplier().a, 0.15f, 0.011f);
  EXPECT_EQ(slot(0).HelmetClip->colorMultiplier(), helmet);
  game.Step(60 * 12);
  EXPECT_FALSE(s.isInvisible);
  EXPECT_NEAR(s.myClip->colorMultiplier().a, 1, 0.011f);
}

TEST_F(Snail, InvisibilityTakenAgainWhileInvisibleAddsTimeWithoutAnotherFade) {
  StartRace();
  SnailController& s = snail(0);
  s.InvisibilityBonus();
  game.Step(60 * 6);
  ASSERT_NEAR(s.myClip->colorMultiplier().a, 0.15f, 0.011f);
  s.InvisibilityBonus();  // 6 left + 12
  game.Step();
  EXPECT_NEAR(s.myClip->colorMultiplier().a, 0.15f, 0.011f) << "no new fade from full sight";
  game.Step(60 * 17);
  EXPECT_TRUE(s.isInvisible);
  EXPECT_NEAR(s.myClip->colorMultiplier().a, 0.15f, 0.011f);
  // About a second of the time is left, so 62 frames end it and 90 more let the fade back finish.
  game.Step(62 + 90);
  EXPECT_FALSE(s.isInvisible);
  EXPECT_NEAR(s.myClip->colorMultiplier().a, 1, 0.011f);
}

TEST_F(Snail, BreakingWithoutABarrierDoesNothing) {
  StartRace();
  snail(0).BreakBarrier();
  EXPECT_FALSE(snail(0).CurrentBarrier);
}

TEST_F(Snail, TheSameStateAgainLeavesTheClipsAloneAndHideStaysUntilTheNextState) {
  StartRace();
  SnailAnimController& a = anim(0);
  a.AdjustAnimation(SnailAnimState::Hide, false, 0);
  game.Step(5);
  const FrameNumber frame = snail(0).myClip->currentFrame();
  // The other two arguments differ from the first call's on purpose: as the state is the same,
  // neither may move the frame or change the wrap mode.
  a.AdjustAnimation(SnailAnimState::Hide, true, 110);
  EXPECT_EQ(snail(0).myClip->currentFrame(), frame);
  EXPECT_EQ(snail(0).myClip->wrapMode(), Clip::WrapMode::Once);
  game.Step(60);
  EXPECT_EQ(a.currentAnimState, SnailAnimState::Hide);
  EXPECT_EQ(a.CurrentFrameNumber, 120u);  // the end of "hide", held
}

}  // namespace
}  // namespace snail::test
