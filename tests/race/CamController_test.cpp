// The race camera's follow: the view size that keeps every active target in the picture.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "race/CamController.h"
#include "race/FollowMainCam.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

// A small scene checks how the race camera's rig places itself between its targets and how large a
// view it asks for. The rig carries the main camera as a child, and two targets stand 500 units to
// either side. FindAveragePosition runs before FindRequiredSize, which measures from the desired
// position the first one stores.
struct CameraFixture : ::testing::Test {
  HeadlessGame game;
  CamController* rig = nullptr;
  GameObject* left = nullptr;
  GameObject* right = nullptr;

  void SetUp() override {
    game.LoadBuiltScreen(50, [&] {
      GameObject& rigObject = CreateGameObject("Rig");
      rig = &rigObject.AddComponent<CamController>();
      GameObject& cameraObject = CreateGameObject("Main", &rigObject.transform());
      cameraObject.SetTag(Camera::kMainCameraTag);
      cameraObject.AddComponent<Camera>().SetAspect(2);
      left = &CreateGameObject("Left");
      left->transform().SetPosition({-500, 40, 0});
      right = &CreateGameObject("Right");
      right->transform().SetPosition({500, 40, 0});
      rig->m_Targets = {left, right};
    });
  }
};

TEST_F(CameraFixture, TwoTargets1000ApartOnAspect2Need330) {
  rig->FindAveragePosition();
  EXPECT_EQ(rig->m_DesiredPosition, Vector3(0, 0, 0));  // the rig never moves vertically
  // The size is half the view's height, so each target's 500 units of width are divided by the
  // aspect 2. That gives 250, plus the margin of 80.
  EXPECT_FLOAT_EQ(rig->FindRequiredSize(), 250 + 80);
}

TEST_F(CameraFixture, WithNoActiveTargetTheDesiredPlaceStaysAndTheMarginIsTheSize) {
  // A place that no average of the targets would give, so it can only remain if it is left
  // untouched.
  rig->m_DesiredPosition = {123, 0, 0};
  left->SetActive(false);
  right->SetActive(false);
  rig->FindAveragePosition();
  EXPECT_EQ(rig->m_DesiredPosition, Vector3(123, 0, 0));
  EXPECT_FLOAT_EQ(rig->FindRequiredSize(), 80);
}

TEST_F(CameraFixture, FollowsAndZoomsInPhysicsStepsAndASecondCameraKeepsUp) {
  GameObject& second = CreateGameObject("Second");
  second.AddComponent<Camera>();
  auto& follow = second.AddComponent<FollowMainCam>();
  // The targets are now at -500 and 1500: the middle is 500 and each is 1000 away, which needs
  // 1000 / 2 + 80 = 580.
  right->transform().SetPosition({1500, 40, 0});
  game.Step(120);
  EXPECT_NEAR(rig->transform().position().x, 500, 1);
  EXPECT_NEAR(rig->m_Camera->orthographicSize(), 500 + 80, 1);
  // The second camera must match the first exactly, not lag behind it.
  EXPECT_FLOAT_EQ(follow.thisCamera->orthographicSize(), rig->m_Camera->orthographicSize());
  EXPECT_EQ(second.transform().position(), rig->m_Camera->transform().position());
}

}  // namespace
}  // namespace snail::test
