// Cameras: world, viewport and screen conversions, interface cameras and the main camera.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

// The tolerance is absolute and applies to x, y and z separately, so a failure names the axis that
// is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

struct CameraTest : ::testing::Test {
  HeadlessGame game;

  // The tag defaults to the main camera's, so a test that wants a camera passed over by
  // Camera::main() must give another tag. The returned reference belongs to the new game object
  // and dies with it.
  Camera& MakeCamera(Vector3 position, std::string tag = Camera::kMainCameraTag) {
    GameObject& object = CreateGameObject("camera");
    object.SetTag(std::move(tag));
    object.transform().SetPosition(position);
    return object.AddComponent<Camera>();
  }
};

// Cameras from earlier cases stay alive while later ones run. That does no harm, because the
// conversions are called on the case's own camera and never through Camera::main().
TEST_F(CameraTest, WorldViewportAndScreenPointsRoundTrip) {
  struct Case {
    int displayWidth, displayHeight;
    float size, aspect;  // aspect 0: the display's
    Vector3 position;
    float turn;  // degrees about z
    Rect rect;
  };
  const std::vector<Case> cases{
      {1280, 720, 5, 0, {0, 0, -10}, 0, {0, 0, 1, 1}},
      {1280, 720, 330, 2, {4200, 150, -10}, 0, {0, 0, 1, 1}},
      {720, 1280, 6.5f, 0, {-300, 20, -10}, 30, {0, 0, 1, 1}},
      {2048, 1536, 1200, 0, {15000, -800, -50}, 0, {0.5f, 0, 0.5f, 1}},
  };
  const std::vector<Vector3> points{{0, 0, 0}, {4321, -87, 0}, {-12.5f, 300, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    Display::Current().SetSize(c.displayWidth, c.displayHeight);
    Camera& camera = MakeCamera(c.position);
    camera.transform().SetEulerAngles({0, 0, c.turn});
    camera.SetOrthographicSize(c.size);
    if (c.aspect > 0) camera.SetAspect(c.aspect);
    camera.SetRect(c.rect);
    for (Vector3 p : points) {
      // Floats lose absolute precision as coordinates grow, so the allowance grows with the point
      // and the camera's x. For the point (4321, -87, 0) seen from x = 4200 it is 0.001 × 8609,
      // about 8.6 units.
      const float tolerance = 1e-3f * (1 + std::abs(p.x) + std::abs(p.y) + std::abs(c.position.x));
      ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(p)), p, tolerance);
      ExpectNear(camera.ViewportToWorldPoint(camera.WorldToViewportPoint(p)), p, tolerance);
    }
    // The z of 10 must come back unchanged too: between viewport and screen only x and y are
    // rescaled.
    const Vector3 screen{17, 301, 10};
    ExpectNear(camera.ViewportToScreenPoint(camera.ScreenToViewportPoint(screen)), screen, 1e-3f);
  }
}

TEST_F(CameraTest, TheViewIsCentredOnTheCameraWithTheScreenOriginBottomLeft) {
  Camera& camera = MakeCamera({100, 50, -10});
  camera.SetOrthographicSize(10);  // 1280 × 720: the view is 35.56 × 20 world units
  // The orthographic size is half the view's height, so half the width is 10 × 1.778 = 17.78.
  const float halfWidth = 10 * 1280.0f / 720.0f;
  EXPECT_FLOAT_EQ(camera.aspect(), 1280.0f / 720.0f);
  // The third component is the distance in front of the camera: from z = -10 to the plane z = 0 is
  // 10.
  ExpectNear(camera.WorldToViewportPoint({100, 50, 0}), {0.5f, 0.5f, 10}, 1e-5f);
  ExpectNear(camera.WorldToScreenPoint({100, 50, 0}), {640, 360, 10}, 1e-3f);
  // Half a view to the right and 10 up from the centre (100, 50) is the top-right corner, which
  // must map to the full 1280 × 720.
  ExpectNear(camera.WorldToScreenPoint({100 + halfWidth, 60, 0}), {1280, 720, 10}, 1e-2f);
  // A touch at the bottom-left pixel, with z = 0, lands on the camera's plane.
  ExpectNear(camera.ScreenToWorldPoint({0, 0, 0}), {100 - halfWidth, 40, -10}, 1e-3f);
  // The bottom-right of the view.
  ExpectNear(camera.ViewportToWorldPoint({1, 0, 10}), {100 + halfWidth, 40, 0}, 1e-3f);
  // Turned a quarter counter-clockwise, what lies above the camera shows on the right.
  camera.transform().SetEulerAngles({0, 0, 90});
  // The camera's right axis now points along world +y, so a point half a view width above it lands
  // on the right edge, at mid-height.
  ExpectNear(camera.WorldToViewportPoint({100, 50 + halfWidth, 0}), {1, 0.5f, 10}, 1e-4f);
}

TEST_F(CameraTest, AFixedAspectWidensTheViewAndAResizedDisplayIsFollowed) {
  Camera& camera = MakeCamera({0, 0, -10});
  camera.SetOrthographicSize(250);
  camera.SetAspect(2);
  // Twice the size gives a height of 500, and an aspect of 2 makes the width 1000, whatever the
  // display's shape. The corner checked next is therefore (500, 250).
  EXPECT_FLOAT_EQ(camera.viewSize().x, 1000);
  ExpectNear(camera.WorldToViewportPoint({500, 250, 0}), {1, 1, 10}, 1e-5f);
  camera.ResetAspect();
  // Resized after ResetAspect, so the aspect has to be worked out from the display again: 800 /
  // 800 = 1.
  Display::Current().SetSize(800, 800);
  EXPECT_FLOAT_EQ(camera.aspect(), 1);
  EXPECT_EQ(camera.pixelRect(), (Rect{0, 0, 800, 800}));
}

// One world unit equals one pixel and the world origin is the bottom-left of the screen, even
// though the camera itself is placed at x = 0, y = 0. The size follows from the display: 720 / 2 =
// 360.
TEST_F(CameraTest, AnInterfaceCameraShowsScreenPixelsAsWorldPoints) {
  Camera& ui = MakeCamera({0, 0, -10}, "Untagged");
  ui.SetInterface(true);
  EXPECT_FLOAT_EQ(ui.orthographicSize(), 360);
  ExpectNear(ui.ScreenToWorldPoint({200, 700, 0}), {200, 700, -10}, 1e-3f);
  ExpectNear(ui.WorldToScreenPoint({1280, 0, 0}), {1280, 0, 10}, 1e-3f);
  // The colour bar's placement: a main-camera viewport point turned into a screen point.
  ExpectNear(ui.ViewportToScreenPoint({0.25f, 0.5f, 0}), {320, 360, 0}, 1e-3f);
}

// Candidates are taken in the order they were made, passing over those with another tag, switched
// off or on an inactive object. At the end an untagged camera and a disabled tagged one still
// exist, and neither may stand in, so the answer is null.
TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  MakeCamera({}, "Untagged");
  Camera& off = MakeCamera({});
  off.SetEnabled(false);
  Camera& first = MakeCamera({});
  Camera& second = MakeCamera({});
  EXPECT_EQ(Camera::main(), &first);
  first.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), &second);
  Destroy(second.gameObject());
  // A step separates Destroy from the check, so the test makes no demand on the result within the
  // same frame.
  game.Step();
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace snail::test
