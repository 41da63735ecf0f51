// Breathing scenery far outside the view sleeps, and wakes exactly where it would have been.
#include "race/OffscreenBreathing.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "race/Breathe.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

// Holds the sleeper for the flowers it was given, as the race's flower spawners do.
class FlowerBed : public Behaviour<FlowerBed> {
 public:
  OffscreenBreathing offscreen;
  void LateUpdate() override { offscreen.LateUpdate(); }
};

struct OffscreenBreathingFixture : ::testing::Test {
  HeadlessGame game;
  Camera* camera = nullptr;
  Breathe* far = nullptr;   // tracked, 1000 units right of the view
  Breathe* twin = nullptr;  // not tracked: breathes every frame
  FlowerBed* bed = nullptr;

  void SetUp() override {
    game.LoadBuiltScreen(50, [&] {
      GameObject& eye = CreateGameObject("MainCamera");
      eye.SetTag(Camera::kMainCameraTag);
      eye.transform().SetPosition({0, 0, -10});
      camera = &eye.AddComponent<Camera>();
      auto picture = MakePicture("flower", {2, 3}, {0.5f, 0}, nullptr);
      auto flower = [&](float x) -> Breathe& {
        GameObject& o = CreateGameObject("flower");
        o.transform().SetPosition({x, 0, 0});
        o.transform().SetLocalScale({1.3f, 1.3f, 1});
        o.AddComponent<Sprite>(picture);
        return o.AddComponent<Breathe>();
      };
      far = &flower(1000);
      twin = &flower(0);
      bed = &CreateGameObject("bed").AddComponent<FlowerBed>();
    });
    bed->offscreen.Track(far->gameObject());
  }
  void ExpectInStep() const {
    EXPECT_EQ(far->transform().localScale(), twin->transform().localScale());
    EXPECT_EQ(far->transform().localEulerAngles(), twin->transform().localEulerAngles());
    EXPECT_EQ(far->isShrinking, twin->isShrinking);
  }
};

TEST_F(OffscreenBreathingFixture, SleepsOutOfViewAndWakesInStepWithOneThatNeverSlept) {
  game.Step(2);
  EXPECT_FALSE(far->enabled());
  EXPECT_EQ(bed->offscreen.asleep(), 1u);
  game.Step(137);
  camera->transform().SetPosition({1000, 0, -10});
  game.Step();
  EXPECT_TRUE(far->enabled());
  ExpectInStep();
  game.Step(11);  // and it goes on breathing with it
  ExpectInStep();
}

TEST_F(OffscreenBreathingFixture, FramesAfterTheBreathingStoppedAreNotCaughtUp) {
  game.Step(50);
  far->isBreathing = twin->isBreathing = false;  // the race ended
  game.Step(30);
  camera->transform().SetPosition({1000, 0, -10});
  game.Step();
  ExpectInStep();
}

TEST_F(OffscreenBreathingFixture, WhatTheViewNearsStaysAwake) {
  camera->transform().SetPosition({988, 0, -10});  // the flower past the view's right edge, within reach
  game.Step(3);
  EXPECT_TRUE(far->enabled());
  EXPECT_EQ(bed->offscreen.asleep(), 0u);
}

}  // namespace
}  // namespace snail::test
