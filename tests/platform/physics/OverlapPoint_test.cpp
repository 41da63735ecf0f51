// Point tests of the three area shapes as their objects place, scale and turn them.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

struct PointCase {
  const char* what;
  Vector2 point;
  bool inside;
};

// Each shape's object sits at (100, 50).
struct OverlapPointTest : ::testing::Test {
  HeadlessGame game;
  GameObject* holder = nullptr;

  template <class T, class... Args>
  T& Make(Args&&... args) {
    game.LoadBuiltScreen(50, [&] {
      holder = &CreateGameObject("area");
      holder->transform().SetPosition({100, 50, 0});
    });
    return holder->AddComponent<T>(std::forward<Args>(args)...);
  }
  void Check(const Collider2D& area, std::initializer_list<PointCase> cases) {
    for (const PointCase& c : cases) EXPECT_EQ(area.OverlapPoint(c.point), c.inside) << c.what;
  }
};

TEST_F(OverlapPointTest, ACircleHoldsThePointsWithinItsScaledRadius) {
  auto& circle = Make<CircleCollider2D>(10.0f, Vector2{5, 0});
  holder->transform().SetLocalScale({2, 3, 1});  // the larger scale sizes the circle: radius 30
  Check(circle, {{"centre (offset scaled too)", {110, 50}, true},
                 {"on the edge", {140, 50}, true},
                 {"just outside", {110, 80.5f}, false},
                 {"far away", {0, 0}, false}});
}

TEST_F(OverlapPointTest, AConcavePolygonLeavesItsNotchOutside) {
  // A "U": 30 wide, 30 high, with a notch 10 wide and 20 deep open at the top.
  auto& u = Make<PolygonCollider2D>(
      std::vector<Vector2>{{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}});
  Check(u, {{"left arm", {105, 75}, true},
            {"right arm", {125, 75}, true},
            {"base", {115, 55}, true},
            {"in the notch", {115, 70}, false},
            {"on the notch's floor", {115, 60}, true},
            {"beside the shape", {135, 55}, false}});
}

TEST_F(OverlapPointTest, ABoxTurnsAndScalesWithItsObject) {
  auto& box = Make<BoxCollider2D>(Vector2{40, 10});
  holder->transform().SetLocalEulerAngles({0, 0, 90});
  holder->transform().SetLocalScale({1, 2, 1});
  // Turned a quarter: 40 long along y, 10 × 2 = 20 wide along x.
  Check(box, {{"along the turned length", {100, 68}, true},
              {"beyond the turned length", {100, 72}, false},
              {"within the scaled width", {109, 50}, true},
              {"where the unturned box was", {118, 50}, false}});
}

TEST_F(OverlapPointTest, ASwitchedOffAreaHoldsNothing) {
  auto& circle = Make<CircleCollider2D>(10.0f);
  circle.SetEnabled(false);
  EXPECT_FALSE(circle.OverlapPoint({100, 50}));
  circle.SetEnabled(true);
  holder->SetActive(false);
  EXPECT_FALSE(circle.OverlapPoint({100, 50}));
}

}  // namespace
}  // namespace snail::test
