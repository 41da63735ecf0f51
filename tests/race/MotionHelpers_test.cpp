// The small movers of the race screen: sliding between two places, breathing, trembling.
#include <gtest/gtest.h>

#include "common/LerpPosition.h"
#include "platform/core/Engine.h"
#include "race/Breathe.h"
#include "race/Jitterer.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

// These tests run the small movers in a headless scene and read the transform after a known number
// of steps. The slide goes between y = -100 and y = 100, with the object starting at the rest
// place. Breathing and trembling are followed frame by frame, because their limits must hold on
// the way and not just at the end.
struct LerpFixture : ::testing::Test {
  HeadlessGame game;
  LerpPosition* lerp = nullptr;

  void SetUp() override {
    game.LoadBuiltScreen(50, [&] {
      GameObject& rest = CreateGameObject("rest");
      rest.transform().SetPosition({0, -100, 0});
      GameObject& shown = CreateGameObject("shown");
      shown.transform().SetPosition({0, 100, 0});
      GameObject& mover = CreateGameObject("button");
      mover.transform().SetPosition({0, -100, 0});
      lerp = &mover.AddComponent<LerpPosition>();
      lerp->OrigPosition = &rest;
      lerp->TargetPosition = &shown;
    });
  }
  float y() const { return lerp->transform().position().y; }
};

TEST_F(LerpFixture, SlidesToTheShownPlaceInTwelveFixedSteps) {
  lerp->originToTarget();
  EXPECT_FLOAT_EQ(y(), -100);  // t = 0: the start
  game.Step(6);
  // Six of the twelve steps make t = 0.5, and -100 + 200 * 0.5 is 0.
  EXPECT_NEAR(y(), 0, 1e-3);  // half way after 0.1 s of fixed steps
  game.Step(6);
  EXPECT_FLOAT_EQ(y(), 100);
  // Extra steps must not carry the object past its end.
  game.Step(5);
  EXPECT_FLOAT_EQ(y(), 100);
}

TEST_F(LerpFixture, BackToOriginFromTheRestingPlaceJumpsToTheShownPlaceFirst) {
  // This slide starts from the shown place wherever the object is, so y is 100 at once.
  lerp->targetToOrigin();
  EXPECT_FLOAT_EQ(y(), 100);
  game.Step(13);
  EXPECT_FLOAT_EQ(y(), -100);
}

TEST_F(LerpFixture, TheSlideThatEndsLastLeavesTheObjectAtItsEnd) {
  lerp->originToTarget();
  game.Step(3);
  // The first slide would end at step 12 and this one at step 15, so the last write is the origin.
  lerp->targetToOrigin();
  game.Step(20);
  EXPECT_FLOAT_EQ(y(), -100);
}

TEST(Breathe, PulsesBetweenTwoPercentLimitsAndSwaysWhileBreathing) {
  HeadlessGame game;
  Breathe* breathe = nullptr;
  game.LoadBuiltScreen(50, [&] { breathe = &CreateGameObject("flower").AddComponent<Breathe>(); });
  EXPECT_TRUE(breathe->isBreathing);
  EXPECT_FLOAT_EQ(breathe->MaxScale, 1.02f);
  // The lower limit is the inverse of the upper one: 1 / 1.02 is about 0.98039.
  EXPECT_NEAR(breathe->MinScale, 0.98039f, 1e-5);

  float lo = 10, hi = 0;
  // The limits lie about 0.04 apart, some six frames at 0.007 each, so 40 frames pass both several
  // times. The third step up reaches 1.021, the first value past 1.02.
  for (int i = 0; i < 40; ++i) {
    game.Step();
    const float x = breathe->transform().localScale().x;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
    EXPECT_FLOAT_EQ(breathe->transform().localScale().y, x);
  }
  // Grows by 0.007 a frame and turns on the first frame at or past a limit.
  EXPECT_NEAR(hi, 1.021f, 1e-4);
  EXPECT_LT(lo, 0.9804f);
  EXPECT_GT(lo, 0.9804f - 0.0071f);
  EXPECT_NE(breathe->transform().localEulerAngles().z, 0);

  breathe->isBreathing = false;
  const Vector3 still = breathe->transform().localScale();
  game.Step(5);
  EXPECT_EQ(breathe->transform().localScale(), still);
}

TEST(Jitterer, StaysWithinItsJitterOfTheStartingPlace) {
  HeadlessGame game;
  Jitterer* jitter = nullptr;
  game.LoadBuiltScreen(50, [&] {
    GameObject& leaf = CreateGameObject("leaf");
    // The place is set before the component is added, so the trembling is around (10, 20).
    leaf.transform().SetLocalPosition({10, 20, 0});
    jitter = &leaf.AddComponent<Jitterer>();
    jitter->Jitter = 5;
  });
  bool moved = false;
  for (int i = 0; i < 120; ++i) {
    game.Step();
    const Vector3 p = jitter->transform().localPosition();
    // The extra 0.001 allows for float rounding at the edge of the range.
    EXPECT_LE(std::fabs(p.x - 10), 5.001f);
    EXPECT_LE(std::fabs(p.y - 20), 5.001f);
    // Without this check an object that never moved would pass the limits too.
    moved = moved || p.x != 10;
  }
  EXPECT_TRUE(moved);
}

}  // namespace
}  // namespace snail::test
