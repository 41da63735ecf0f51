// Flowers scattered along the field, and the sideways mover of the menu's water button.
#include <gtest/gtest.h>

#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "race/FlowerBorder.h"
#include "race/FlowerController.h"
#include "race/LaneMovement.h"
#include "support/race/RaceFixture.h"

namespace snail::test {
namespace {

// Checks where spawned flowers lie relative to the field and finish line of a started race, and
// drives a LaneMovement by itself. The two fixture tests must call StartRace before they look up a
// component, then walk the children of its flower parent. The last test needs no race: it builds a
// one-object screen in its own HeadlessGame.
class Scenery : public RaceFixture {};

TEST_F(Scenery, TheRaceScattersTenFlowersPerSliceOfTheStretchedField) {
  StartRace();
  auto* flowers = FindObjectOfType<FlowerController>();
  ASSERT_NE(flowers, nullptr);
  EXPECT_GE(flowers->numberOfFlowers, 10);
  EXPECT_LE(flowers->numberOfFlowers, 14);
  const float fieldWidth = controller->Field->GetComponent<Sprite>()->bounds().size.x;
  EXPECT_FLOAT_EQ(flowers->fieldLength, fieldWidth + 5000);
  const auto& spawned = flowers->flowerParentInHierarchy->transform().children();
  // The total is ten times numberOfFlowers, so 10 to 14 gives 100 to 140 children.
  ASSERT_EQ(static_cast<int>(spawned.size()), 10 * flowers->numberOfFlowers);
  int background = 0;
  for (Transform* flower : spawned) {
    const Vector3 p = flower->position();
    EXPECT_GE(p.x, -6000);
    // fieldLength is a length, not an end coordinate: a field 10000 wide gives 15000, and flowers
    // reach x = 9000 at most.
    EXPECT_LE(p.x, -6000 + flowers->fieldLength);
    EXPECT_GE(std::fabs(p.y), 350);
    EXPECT_LE(std::fabs(p.y), 2600 + 699);
    const bool upper = p.y > 0;
    const bool onBackground = flower->gameObject().GetComponent<Sprite>()->sortingLayerName() == "Background";
    EXPECT_EQ(onBackground, upper);
    background += onBackground;
  }
  EXPECT_EQ(background, 5 * flowers->numberOfFlowers);
}

TEST_F(Scenery, TheFlowerBorderRunsFromBehindTheStartToPastTheFinishOfShortAndLongFields) {
  // These scores give field factors of 0.5 and about 3.16, so the second field is over six times
  // as long.
  for (float score : {0.0f, 500000.0f}) {
    RaceSetup setup;
    setup.first.PlayerScore = score;
    StartRace(setup);
    auto* border = FindObjectOfType<FlowerBorder>();
    ASSERT_NE(border, nullptr);
    const float finishX = controller->FinishLineObject->transform().position().x;
    // Starting values lie outside any real position, so a border without flowers fails the checks
    // below.
    float first = 1e9f, last = -1e9f;
    for (Transform* flower : border->transform().children()) {
      first = std::min(first, flower->position().x);
      last = std::max(last, flower->position().x);
    }
    EXPECT_LE(first, -6000 + 250) << "score " << score;
    EXPECT_GE(last, finishX) << "score " << score;
    EXPECT_LE(last, finishX + 2000 + 250) << "score " << score;
  }
}

TEST(LaneMovement, StepsUpToJustPastItsLimitAndDownToZeroAndLogsItsSpeed) {
  HeadlessGame game;
  LaneMovement* lane = nullptr;
  game.LoadBuiltScreen(50, [&] {
    GameObject& water = CreateGameObject("Water");
    water.AddComponent<Rigidbody2D>();
    lane = &water.AddComponent<LaneMovement>();
  });
  lane->moveSpeed = 500;
  lane->addSpeed(true);
  EXPECT_FLOAT_EQ(lane->moveSpeed, 503);
  // A step may overshoot the limit, from 500 to 503; the next call then changes nothing and logs
  // nothing.
  lane->addSpeed(true);
  EXPECT_FLOAT_EQ(lane->moveSpeed, 503);
  EXPECT_EQ(game.log().Count("increasing"), 1);

  lane->moveSpeed = 1;
  lane->addSpeed(false);
  EXPECT_TRUE(game.log().Has("decreasing"));
  EXPECT_FLOAT_EQ(lane->moveSpeed, 0);

  lane->moveSpeed = 30;
  game.Step(2);
  EXPECT_FLOAT_EQ(lane->speedFactor, 1);  // 0 in the layout becomes 1
  // A positive moveSpeed moves the body left: 30 at factor 1 becomes a velocity of -30.
  EXPECT_FLOAT_EQ(lane->GetComponent<Rigidbody2D>()->velocity().x, -30);
  EXPECT_TRUE(game.log().Has("movespeed of Water is 30"));
}

}  // namespace
}  // namespace snail::test
