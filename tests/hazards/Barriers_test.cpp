// The barriers: how many each lane gets, where they stand, what stops a snail and what breaks them.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "support/race/HazardRace.h"

namespace snail::test {
namespace {

// Each test calls Start itself, because the players and scores that decide the number of barriers
// differ from test to test.
class Barriers : public ::testing::Test, public HazardRace {
 protected:
  // The standing barrier nearest ahead of lane i's snail.
  BarrierBehaviour& NextBarrier(int lane) {
    // The lane's smallest x is the next barrier only while its snail has passed none, and the lane
    // must have at least one barrier left.
    std::vector<BarrierBehaviour*> ahead = BarriersOf(lane);
    std::sort(ahead.begin(), ahead.end(),
              [](auto* a, auto* b) { return a->transform().position().x < b->transform().position().x; });
    return *ahead.front();
  }
  // Puts lane i's snail just before its next barrier and lets it run into it.
  BarrierBehaviour& RunInto(int lane) {
    // The barrier must still stand after the 90 frames for the returned reference to be valid. A
    // shielded snail would break it on the way in, so the shield test makes its own run.
    BarrierBehaviour& b = NextBarrier(lane);
    Teleport(lane, b.transform().position().x - 400);
    snail(lane).AddSpeed(150);
    game.Step(90);
    return b;
  }
};

TEST(BarrierCount, GrowsWithTheSquareRootOfTheScoreFromOneToSeven) {
  // The counts fit one plus the whole part of 6 * sqrt(score / 500000). For 13900 the product is
  // 1.0004, which gives 2; for 125000 it is 3, which gives 4; 499999 falls just short of 6 and
  // stays at 6 barriers. Scores above 500000 stay at seven and a negative score gives one.
  const std::pair<float, int> cases[] = {
      {0, 1}, {10000, 1}, {13900, 2}, {500000.0f / 4, 4}, {499999, 6}, {500000, 7}, {9e6f, 7}, {-5, 1},
  };
  for (auto [score, count] : cases) EXPECT_EQ(BarrierController::BarrierCountFor(score), count) << score;
}

TEST_F(Barriers, OneInEachEqualSectionOfTheCourseAndLaneOneLowerAndInFront) {
  Start({.firstScore = 0, .secondScore = 500000.0f / 4});
  ASSERT_EQ(barriers->BarriersToCreate[0], 1);
  ASSERT_EQ(barriers->BarriersToCreate[1], 4);
  const float startX = snail(0).transform().position().x;
  // Barriers stand from 2000 units after the start up to the finish line, so startX + 2000 +
  // length is the finish line's own x.
  const float length = controller->FinishLineObject->transform().position().x - startX - 2000;

  std::vector<BarrierBehaviour*> lane0 = BarriersOf(0);
  ASSERT_EQ(lane0.size(), 1u);
  const Vector3 p0 = lane0[0]->transform().position();
  EXPECT_GE(p0.x, startX + 2000);
  EXPECT_LE(p0.x, startX + 2000 + length);
  EXPECT_FLOAT_EQ(p0.y, snail(0).transform().position().y);
  EXPECT_EQ(lane0[0]->MyClip->sortingLayerName(), "Default");
  EXPECT_EQ(lane0[0]->MyClip->sortingOrder(), 2);

  std::vector<BarrierBehaviour*> lane1 = BarriersOf(1);
  ASSERT_EQ(lane1.size(), 4u);
  std::vector<float> xs;
  for (BarrierBehaviour* b : lane1) {
    xs.push_back(b->transform().position().x - snail(1).transform().position().x - 2000);
    EXPECT_FLOAT_EQ(b->transform().position().y, snail(1).transform().position().y - 150);
    EXPECT_EQ(b->MyClip->sortingLayerName(), HazardLayout::kBarrierLayer);
  }
  // Sorting lets the j-th barrier be checked against the j-th quarter: j = 1 must lie between
  // length / 4 and length / 2. Two barriers in one quarter would leave another empty and fail.
  std::sort(xs.begin(), xs.end());
  for (int j = 0; j < 4; ++j) {
    EXPECT_GE(xs[static_cast<std::size_t>(j)], length * static_cast<float>(j) / 4) << j;
    EXPECT_LE(xs[static_cast<std::size_t>(j)], length * static_cast<float>(j + 1) / 4) << j;
  }
}

TEST_F(Barriers, TheComputerAlwaysGetsOne) {
  // The person's score is worth six barriers (6 * sqrt(0.8) is 5.37, plus one), so a count taken
  // from the wrong lane would show up here.
  Start({.players = 1, .firstScore = 400000});
  EXPECT_EQ(barriers->BarriersToCreate[1], 1);
  EXPECT_EQ(BarriersOf(1).size(), 1u);
}

TEST_F(Barriers, AFullChargeBreaksTheFacedBarrierWhichStopsTheSnailUntilItIsRemoved) {
  Start();
  PassBarWithWhite(0);
  BarrierBehaviour& b = RunInto(0);
  EXPECT_TRUE(snail(0).isFacingBarrier);
  EXPECT_EQ(snail(0).CurrentBarrier.get(), &b);
  const float stoppedAt = x(0);
  EXPECT_LT(stoppedAt, b.transform().position().x);
  // A second push shows that the snail is held by the barrier and has not merely run out of speed.
  snail(0).AddSpeed(150);
  game.Step(30);
  EXPECT_NEAR(x(0), stoppedAt, 1);  // the solid part holds it

  // The Ref turns empty when the barrier is destroyed, which is how the test sees its removal; the
  // plain reference must not be used after that.
  Ref<BarrierBehaviour> barrier(&b);
  PressButton(0);  // held until the full charge fires
  // The full charge fires about 53 frames after the press, so 60 frames leave only a few to spare.
  ASSERT_TRUE(game.StepUntil([&] { return barrier->isBreaking; }, 60));
  EXPECT_FALSE(snail(0).CurrentBarrier);
  ASSERT_TRUE(game.StepUntil([&] { return !barrier; }, 60));
  EXPECT_FALSE(snail(0).isFacingBarrier);
  ReleaseButton(0);
  snail(0).AddSpeed(150);
  game.Step(30);
  EXPECT_GT(x(0), stoppedAt + 100);  // gone: the snail passes
}

TEST_F(Barriers, ASnailMovingFiveHundredUnitsAStepStillStopsAtItAndFacesIt) {
  Start();
  PassBarWithWhite(0);
  BarrierBehaviour& b = NextBarrier(0);
  Teleport(0, b.transform().position().x - 1300);
  // The physics step divides the velocity by 1 + step * drag before it moves the body, so the
  // factor is multiplied in beforehand. With a step of 0.02 and a drag of 1, 25500 is damped to
  // 25000 and moves the snail 500 units.
  const float drag = 1 + Time::fixedDeltaTime() * snail(0).MyRigidBody->drag();
  snail(0).MyRigidBody->SetVelocity({500 * drag / Time::fixedDeltaTime(), 0});
  game.Step(6);
  EXPECT_LT(x(0), b.transform().position().x);
  EXPECT_TRUE(snail(0).isFacingBarrier);
  EXPECT_EQ(snail(0).CurrentBarrier.get(), &b);
}

TEST_F(Barriers, AShieldedSnailBreaksItInItsFirstFrameInside) {
  Start();
  snail(0).ShieldBonus();
  game.Step();
  BarrierBehaviour& b = NextBarrier(0);
  Ref<BarrierBehaviour> barrier(&b);
  Teleport(0, b.transform().position().x - 400);
  snail(0).AddSpeed(150);
  // Entering the area and breaking may fall in the same frame, so either one ends the wait.
  ASSERT_TRUE(game.StepUntil([&] { return b.isSnailInCollider || b.isBreaking; }, 60));
  game.Step();
  EXPECT_TRUE(barrier->isBreaking);
  EXPECT_FALSE(barrier->MyTrigger->enabled());
  EXPECT_FALSE(snail(0).isFacingBarrier);
  EXPECT_TRUE(game.StepUntil([&] { return !barrier; }, 60));
}

TEST_F(Barriers, AFartInsideTheAreaBreaksIt) {
  Start();
  BarrierBehaviour& b = RunInto(0);
  Ref<BarrierBehaviour> barrier(&b);
  // Standing inside the area alone must not break it, so the break below can only come from the
  // fart.
  EXPECT_FALSE(b.isBreaking);
  receiver(0).ForceSnail(ButtonPulseReceiver::ExternalSnailAction::Fart, 0.01f);
  game.Step();
  EXPECT_TRUE(barrier->isBreaking);
  EXPECT_TRUE(game.StepUntil([&] { return !barrier; }, 60));
}

TEST_F(Barriers, ASnailThatLeavesTheAreaStopsFacingItAndItKeepsStanding) {
  Start();
  BarrierBehaviour& b = RunInto(0);
  ASSERT_TRUE(snail(0).isFacingBarrier);
  Teleport(0, b.transform().position().x - 1500);
  // The area notices that the snail has left only when the physics runs again, not at the teleport
  // itself.
  game.Step(2);
  EXPECT_FALSE(snail(0).isFacingBarrier);
  EXPECT_FALSE(snail(0).CurrentBarrier);
  EXPECT_FALSE(b.isBreaking);
  EXPECT_FALSE(b.isSnailInCollider);
}

// Two barriers of a lane can stand so close that the snail is in both areas at once.
TEST_F(Barriers, WhenTheFacedOneOfTwoOverlappingBarriersGoesTheOtherIsFacedAndCanBeBroken) {
  Start();
  PassBarWithWhite(0);
  BarrierBehaviour& first = NextBarrier(0);
  // The copy stands 40 units behind the first and under the same slot, so it belongs to lane 0.
  // RunInto still picks the first one, whose x is smaller.
  GameObject& second =
      Instantiate(*barriers->Barrier, first.transform().position() + Vector3{40, 0, 0}, {}, &slot(0).transform());
  Ref<BarrierBehaviour> near(&first), far(second.GetComponent<BarrierBehaviour>());
  RunInto(0);
  ASSERT_TRUE(near->isSnailInCollider && far->isSnailInCollider);
  PressButton(0);
  // One held press has to clear both within four seconds. Once the first is gone the snail must
  // face the second without entering its area anew, since it is already inside.
  ASSERT_TRUE(game.StepUntil([&] { return !near && !far; }, 240)) << "the second barrier was never broken";
  ReleaseButton(0);
}

}  // namespace
}  // namespace snail::test
