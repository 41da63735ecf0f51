// Bodies: the drag formula, frozen axes, and solid areas that stop them.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

// Compares the body with the closed form of the formula, not with a second simulation, so errors
// that build up over the steps would show.
TEST(Rigidbody2D, APushedBodySlowsDownByTheDragFormula) {
  HeadlessGame game;
  Rigidbody2D* body = nullptr;
  game.LoadBuiltScreen(50, [&] {
    body = &CreateGameObject("snail").AddComponent<Rigidbody2D>();
    body->SetMass(2);
    body->SetDrag(3);
  });
  // With these numbers r = 1 / 1.05, about 0.952, and v1 = 5 × 0.952, about 4.76 units a second.
  const double dt = 1.0 / 60, force = 600, mass = 2, drag = 3;
  // The force counts for one step only. If it stayed on, the speed would grow instead of falling
  // by r from step to step.
  body->AddForce({static_cast<float>(force), 0});

  // One push: v1 = (F/m)·dt / (1 + dt·drag), then each step divides by (1 + dt·drag).
  const double r = 1 / (1 + dt * drag), v1 = force / mass * dt * r;
  // The counts must rise, because the game can only step forwards. Frame n is also physics step n
  // here, as a frame is one step of 1/60 s.
  for (int n : {1, 2, 5, 30}) {
    game.StepUntil([&] { return Time::frameCount() == n; });
    const double v = v1 * std::pow(r, n - 1);
    // The sum of the distances dt·v1·(1 + r + … + r^(n-1)). After two steps that is (4.762 +
    // 4.535) / 60, about 0.155.
    const double x = dt * v1 * (1 - std::pow(r, n)) / (1 - r);
    // The tolerance is relative, one part in ten thousand, because the body computes in floats and
    // the values shrink as it slows.
    EXPECT_NEAR(body->velocity().x, v, v * 1e-4) << "after step " << n;
    EXPECT_NEAR(body->position().x, x, x * 1e-4) << "after step " << n;
    EXPECT_EQ(body->velocity().y, 0);
  }
}

TEST(Rigidbody2D, AFrozenAxisKeepsItsPositionWhateverTheForce) {
  HeadlessGame game;
  Rigidbody2D* body = nullptr;
  game.LoadBuiltScreen(50, [&] {
    GameObject& snail = CreateGameObject("snail");
    snail.transform().SetPosition({100, 5, 0});
    body = &snail.AddComponent<Rigidbody2D>();
    body->SetConstraints(RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation);
  });
  // Speed and force both act along the frozen axis. The exact comparisons below show that x is not
  // moved at all and that the speed is cleared, not merely ignored.
  body->SetVelocity({50, 0});
  body->AddForce({1000, 60});
  game.Step(10);
  EXPECT_EQ(body->position().x, 100);
  EXPECT_EQ(body->velocity().x, 0);
  EXPECT_GT(body->position().y, 5) << "the other axis still moves";
}

enum class Shape { Circle, Box };

struct SolidCase {
  const char* name;
  Shape body, wall;
  float velocityX;  // towards the wall
  // Lets the test framework print a failing case by its name.
  friend void PrintTo(const SolidCase& c, std::ostream* os) { *os << c.name; }
};

class SolidContact : public ::testing::TestWithParam<SolidCase> {};

// A body of half-width 10 at x = 0 heads for a wall of half-width 20 whose near edge is 100 away.
TEST_P(SolidContact, ABodyCannotPassASolidArea) {
  const SolidCase& c = GetParam();
  HeadlessGame game;
  Rigidbody2D* body = nullptr;
  Collider2D* wallCollider = nullptr;
  // Mirrors the whole set-up, so the same checks serve a body moving left.
  const float side = c.velocityX > 0 ? 1 : -1;
  game.LoadBuiltScreen(50, [&] {
    GameObject& snail = CreateGameObject("snail");
    body = &snail.AddComponent<Rigidbody2D>();
    if (c.body == Shape::Circle)
      snail.AddComponent<CircleCollider2D>(10.0f);
    else
      snail.AddComponent<BoxCollider2D>(Vector2{20, 20});
    GameObject& wall = CreateGameObject("wall");
    // The wall's near edge is at 130 - 20 = 110, so a body of half-width 10 stops with its centre
    // at 100. The 3 units of height put the centres out of line without changing that: the round
    // wall's foremost point, at y = 3, still meets the flat side of the box.
    wall.transform().SetPosition({side * 130, 3, 0});
    if (c.wall == Shape::Circle)
      wallCollider = &wall.AddComponent<CircleCollider2D>(20.0f);
    else
      wallCollider = &wall.AddComponent<BoxCollider2D>(Vector2{40, 40});
  });
  body->SetVelocity({c.velocityX, 0});
  // At 600 units a second the body covers 10 a step and arrives after 10 steps; the other 50 would
  // carry it far through the wall.
  game.Step(60);
  EXPECT_NEAR(body->position().x, side * 100, 1e-3) << "stops touching the wall";
  EXPECT_EQ(body->velocity().x, 0);
  body->AddForce({side * 5000, 0});
  game.Step(5);
  EXPECT_NEAR(body->position().x, side * 100, 1e-3) << "pushing on does not get it through";

  // The body starts this part still touching the wall, so the switch to a trigger has to free a
  // contact that already exists.
  wallCollider->SetTrigger(true);
  body->SetVelocity({c.velocityX, 0});
  game.Step(60);
  // The wall ends at 150, so a centre beyond 200 is clear of it.
  EXPECT_GT(side * body->position().x, 200) << "a trigger area blocks nothing";
}

// The leftward case guards against contact handling that works for one sign of the speed only.
INSTANTIATE_TEST_SUITE_P(Shapes, SolidContact,
                         ::testing::Values(SolidCase{"CircleIntoBox", Shape::Circle, Shape::Box, 600},
                                           SolidCase{"BoxIntoCircle", Shape::Box, Shape::Circle, 600},
                                           SolidCase{"CircleIntoBoxLeftwards", Shape::Circle, Shape::Box, -600}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace snail::test
