// The falcon: its choice of victim, its timer, the fly-over and the push at the hit frame.
#include <gtest/gtest.h>

#include "support/race/HazardRace.h"

namespace snail::test {
namespace {

// Follows the falcon's attack through its stages: the countdown, the fly-over that pauses on its
// end frame, the choice of a victim about a second later, the dive and the push at the hit frame.
// RunFlyOver brings a test to the pause, and the drop of isThreatened then marks the choice,
// whether or not a victim was found. What counts is how exposed the snails are at that choice, so
// tests set up hiding, invisibility and positions before it.
class Falcon : public ::testing::Test, public HazardRace {
 protected:
  // Starts an attack now and runs it to the moment the fly-over pauses.
  void RunFlyOver() {
    // With the countdown at zero the attack is due in the next frame, which spares the wait of 15
    // seconds or more.
    falcon->currentCounterTime = 0;
    game.Step();
    ASSERT_TRUE(game.StepUntil([&] { return falcon->myClip->currentFrame() == FalController::kFlyOverEndFrame; }, 200));
  }
};

TEST_F(Falcon, ChoosesTheLeadingExposedSnailLaneZeroOnATieAndNoneWhenBothAreProtected) {
  Start();
  struct Case {
    const char* name;
    bool hidden0, invisible0, hidden1, invisible1;
    float x0, x1;
    int victim;  // -1: none
  } cases[] = {
      {"both exposed, lane 0 ahead", false, false, false, false, 500, 100, 0},
      {"both exposed, lane 1 ahead", false, false, false, false, 100, 500, 1},
      {"both exposed, level", false, false, false, false, 300, 300, 0},
      {"lane 0 hidden, though ahead", true, false, false, false, 500, 100, 1},
      {"lane 1 invisible, though ahead", false, false, false, true, 100, 500, 0},
      {"one invisible, the other hidden", false, true, true, false, 100, 500, -1},
      {"both hidden", true, false, true, false, 100, 500, -1},
  };
  for (const Case& c : cases) {
    // All four flags are written for every case, so nothing carries over from the case before. No
    // frame runs between the teleports and the question, so the snails are still exactly where the
    // case puts them.
    snail(0).isHidden = c.hidden0;
    snail(0).isInvisible = c.invisible0;
    snail(1).isHidden = c.hidden1;
    snail(1).isInvisible = c.invisible1;
    Teleport(0, c.x0);
    Teleport(1, c.x1);
    SnailController* expected = c.victim < 0 ? nullptr : &snail(c.victim);
    EXPECT_EQ(falcon->selectedSnailController(), expected) << c.name;
  }
}

TEST_F(Falcon, ItsTimerRunsOnlyWhileTheRaceRuns) {
  Start({.startNow = false});
  const float initial = falcon->currentCounterTime;
  // The countdown is the base time plus 0.5 to 3.5 seconds; with the base of 15 that makes 15.5 to
  // 18.5.
  EXPECT_GE(initial, falcon->initialCounterTime + 0.5f);
  EXPECT_LE(initial, falcon->initialCounterTime + 3.5f);
  // The camera's opening move: the race has not started.
  ASSERT_TRUE(game.StepUntil([] { return gameManager::HasStarted(); }, 300));
  // At most the frame in which the race started has counted.
  const float atStart = falcon->currentCounterTime;
  EXPECT_NEAR(atStart, initial, 1.0f / 60 + 1e-4f);
  game.Step(60);
  // Sixty frames are one second of race time. After the end is set, another sixty must leave the
  // same value.
  EXPECT_NEAR(falcon->currentCounterTime, atStart - 1, 1e-3);
  gameManager::SetHasEnded(true);
  game.Step(60);
  EXPECT_NEAR(falcon->currentCounterTime, atStart - 1, 1e-3);
  EXPECT_EQ(falcon->attacksStarted, 0);
}

TEST_F(Falcon, AttacksComeFifteenAndAHalfToEighteenAndAHalfSecondsApart) {
  Start();
  EXPECT_FLOAT_EQ(falcon->initialCounterTime, 15) << "the race's falcon, as laid out";
  falcon->InitCounter();
  std::vector<double> starts;
  // Four attacks at the longest gap take 4 * 18.5 = 74 seconds, so 80 seconds hold at least four
  // whatever the draws.
  for (int frame = 0; frame < 60 * 80; ++frame) {
    const int before = falcon->attacksStarted;
    game.Step();
    if (falcon->attacksStarted > before) starts.push_back(Time::timeAsDouble());
  }
  ASSERT_GE(starts.size(), 4u);
  for (std::size_t i = 1; i < starts.size(); ++i) {
    // An attack is noticed only at the end of a frame, hence the slack of one frame on either
    // side.
    EXPECT_GE(starts[i] - starts[i - 1], 15.5 - 1.0 / 60) << i;
    EXPECT_LE(starts[i] - starts[i - 1], 18.5 + 1.0 / 60) << i;
  }
}

TEST_F(Falcon, ThreatensBothDuringTheFlyOverThenPanicsTheLeaderAtFrameEightyOne) {
  Start();
  PassBarWithWhite(0);
  PassBarWithWhite(1);
  ClearBarriers();
  // Lane 0 leads by 300 units, which makes it the victim.
  Teleport(0, 0);
  Teleport(1, -300);
  RunFlyOver();
  EXPECT_TRUE(snail(0).isThreatened && snail(1).isThreatened);
  game.Step(10);
  EXPECT_EQ(falcon->myClip->currentFrame(), FalController::kFlyOverEndFrame);  // paused there
  EXPECT_FALSE(falcon->myClip->isPlaying());

  // One second after the fly-over: the choice ends the threat and the dive starts above the victim.
  ASSERT_TRUE(game.StepUntil([&] { return !snail(0).isThreatened; }, 70));
  EXPECT_FALSE(snail(1).isThreatened);
  EXPECT_EQ(falcon->snailControllerToAttack.get(), &snail(0));
  const Vector3 at = falcon->transform().position();
  EXPECT_FLOAT_EQ(at.x, x(0) + 200);
  EXPECT_FLOAT_EQ(at.y, snail(0).transform().position().y + 100);
  // Being chosen does not panic the snail yet; that waits for the hit frame.
  EXPECT_NE(anim(0).currentAnimState, SnailAnimState::Panic);

  ASSERT_TRUE(game.StepUntil([&] { return falcon->myClip->currentFrame() == FalController::kHitFrame; }, 60));
  game.Step();
  EXPECT_EQ(anim(0).currentAnimState, SnailAnimState::Panic);
  EXPECT_TRUE(receiver(0).isLocked);
  EXPECT_NE(anim(1).currentAnimState, SnailAnimState::Panic);
  // The panic's push throws the victim back.
  const float before = x(0);
  ASSERT_TRUE(game.StepUntil([&] { return anim(0).currentAnimState == SnailAnimState::Idle; }, 120));
  EXPECT_LT(x(0), before - 1000);
}

TEST_F(Falcon, ASnailHiddenAtTheChoiceEscapesAndWithNoVictimTheClipStaysOnFrameFifty) {
  Start();
  // One snail is hidden and the other invisible, so both kinds of protection are covered and
  // nobody is left to choose.
  snail(0).Hide(true);
  snail(1).InvisibilityBonus();
  RunFlyOver();
  ASSERT_TRUE(game.StepUntil([&] { return !snail(0).isThreatened; }, 70));
  EXPECT_FALSE(falcon->snailControllerToAttack);
  game.Step(60);
  EXPECT_EQ(falcon->myClip->currentFrame(), FalController::kFlyOverEndFrame);
  EXPECT_NE(anim(0).currentAnimState, SnailAnimState::Panic);
  EXPECT_NE(anim(1).currentAnimState, SnailAnimState::Panic);
}

TEST_F(Falcon, ASnailThatUnhidesBeforeTheChoiceIsTaken) {
  Start();
  // With the bar decision out of the way, the later press acts on the hidden snail.
  PassBarWithWhite(0);
  // Lane 1 is out of the choice, so lane 0 can be taken only if its unhiding counted.
  snail(1).InvisibilityBonus();
  snail(0).Hide(true);
  RunFlyOver();
  PressButton(0);  // the press unhides it
  game.Step();
  EXPECT_FALSE(snail(0).isHidden);
  ASSERT_TRUE(game.StepUntil([&] { return !snail(0).isThreatened; }, 70));
  EXPECT_EQ(falcon->snailControllerToAttack.get(), &snail(0));
}

TEST_F(Falcon, ItsSizeFollowsTheZoomUntilTheChoiceAndKeepsTheLastSize) {
  Start();
  Camera& camera = *Camera::main();
  falcon->currentCounterTime = 0;
  game.Step(2);
  camera.SetOrthographicSize(400);
  game.Step();
  // The expected scale is read from the camera after the frame and not from the 400 set above, so
  // it also holds if the camera adjusts its own size. A size of 650 gives scale 1, and 400 gives
  // about 0.62.
  EXPECT_NEAR(falcon->transform().localScale().x, camera.orthographicSize() / 650, 1e-4);
  EXPECT_NEAR(falcon->transform().localScale().y, camera.orthographicSize() / 650, 1e-4);
  ASSERT_TRUE(game.StepUntil([&] { return !falcon->isResizing; }, 200));
  const float kept = falcon->transform().localScale().x;
  game.Step(30);
  EXPECT_FLOAT_EQ(falcon->transform().localScale().x, kept);
}

TEST_F(Falcon, TheRaceEndPausesTheDiveSoNoPushComes) {
  Start();
  ClearBarriers();
  RunFlyOver();
  ASSERT_TRUE(game.StepUntil([&] { return !snail(0).isThreatened; }, 70));
  // Without a victim the clip would rest on its pause frame anyway, and the checks below would
  // prove nothing about Stop.
  ASSERT_TRUE(falcon->snailControllerToAttack);
  falcon->Stop();
  const FrameNumber frame = falcon->myClip->currentFrame();
  // Two seconds are twice the 60 frames within which an undisturbed dive has to reach its hit
  // frame.
  game.Step(120);
  EXPECT_EQ(falcon->myClip->currentFrame(), frame);
  EXPECT_NE(anim(0).currentAnimState, SnailAnimState::Panic);
}

}  // namespace
}  // namespace snail::test
