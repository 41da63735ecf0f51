// The keyframed opening move: its pose over time and the normalised time the race camera waits on.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

// The animator and the camera sit on one object, because the clip moves that object's transform
// and also zooms the camera beside it. Both pointers are filled in by the screen builder and own
// nothing; they stay null until SetUp has run.
struct AnimatorTest : ::testing::Test {
  HeadlessGame game;
  Camera* camera = nullptr;
  Animator* animator = nullptr;

  void SetUp() override {
    auto move = std::make_shared<KeyframeClip>();
    move->name = "opening";
    move->length = 2;
    // Without easing the values run straight between keys, which is what lets the tests below
    // expect exact halves and quarters.
    move->eased = false;
    move->localPosition = {{0, {0, 0, -10}}, {2, {3000, 0, -10}}};
    // The zoom ends at 1 s, halfway through the 2 s move, so it has to hold its last key while the
    // position is still changing.
    move->orthographicSize = {{0, 900}, {1, 400}};
    game.LoadBuiltScreen(30, [&] {
      GameObject& main = CreateGameObject("main");
      camera = &main.AddComponent<Camera>();
      animator = &main.AddComponent<Animator>(move);
    });
  }
};

TEST_F(AnimatorTest, ReachesNormalisedTimeOneExactlyAtTheEndOfItsClip) {
  game.Step(119);
  EXPECT_LT(animator->currentState().normalizedTime, 1);
  game.Step();
  // Compared exactly, not nearly: 120 steps of 1/60 s must add up to 1 without falling a rounding
  // error short, or a caller waiting for 1 would wait a frame longer.
  EXPECT_EQ(animator->currentState().normalizedTime, 1);
  EXPECT_EQ(animator->currentState().name, "opening");
  EXPECT_NEAR(camera->transform().localPosition().x, 3000, 1e-2f);
  game.Step(60);
  // Time runs on past the end, 180 steps being 3 s of a 2 s clip, hence 1.5, while the pose stays
  // clamped.
  EXPECT_NEAR(animator->currentState().normalizedTime, 1.5f, 1e-4f);
  EXPECT_NEAR(camera->transform().localPosition().x, 3000, 1e-2f);  // it holds the last pose
}

TEST_F(AnimatorTest, MovesTheObjectAndZoomsItsCameraBetweenKeys) {
  game.Step(30);
  // After 0.5 s the move is a quarter done, 3000 × 0.25 = 750, and the zoom half done, 900 − 500 /
  // 2 = 650.
  EXPECT_NEAR(camera->transform().localPosition().x, 750, 0.5f);
  EXPECT_NEAR(camera->orthographicSize(), 650, 0.5f);
  game.Step(30);
  EXPECT_NEAR(camera->orthographicSize(), 400, 1e-3f);
}

TEST_F(AnimatorTest, StandsStillWhileSwitchedOff) {
  game.Step(30);
  animator->SetEnabled(false);
  camera->transform().SetLocalPosition({5, 0, -10});
  game.Step(200);
  // The 200 steps while disabled add nothing to the 30 before them (0.5 s of 2 s), and the
  // position set by hand is not overwritten.
  EXPECT_NEAR(animator->currentState().normalizedTime, 0.25f, 1e-4f);
  EXPECT_EQ(camera->transform().localPosition().x, 5);
}

}  // namespace
}  // namespace snail::test
