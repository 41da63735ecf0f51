// The progress strip at the top of the race: each snail's marker, in its colour, as far along the
// strip as the snail is along the field.
#include <gtest/gtest.h>

#include "art/race/RaceArt.h"
#include "common/LerpPosition.h"
#include "platform/core/Engine.h"
#include "platform/render/Display.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLabel.h"
#include "race/RaceProgress.h"
#include "screens/race/RaceScreenLayout.h"
#include "support/race/RaceFixture.h"

namespace snail::test {
namespace {

TEST(RaceProgressStrip, CountsFromTheStartToTheFinishAndStaysWithin) {
  EXPECT_FLOAT_EQ(RaceProgress::Progress(-4500, -4500, 5500), 0);
  EXPECT_FLOAT_EQ(RaceProgress::Progress(500, -4500, 5500), 0.5f);
  EXPECT_FLOAT_EQ(RaceProgress::Progress(-4700, -4500, 5500), 0) << "a sneeze behind the start";
  EXPECT_FLOAT_EQ(RaceProgress::Progress(6000, -4500, 5500), 1) << "past the line";
  EXPECT_FLOAT_EQ(RaceProgress::Progress(0, 10, 10), 0) << "no length";
}

class RaceProgressOnScreen : public RaceFixture {};

TEST_F(RaceProgressOnScreen, EachMarkerShowsItsSnailsWayInItsColourUnderTheLabelsOnEveryDisplay) {
  for (Vector2 display : {Vector2{1024, 768}, Vector2{1280, 720}, Vector2{1600, 720}}) {
    SCOPED_TRACE(std::to_string(display.x) + " x " + std::to_string(display.y));
    game.engine().System<Display>().SetSize(static_cast<int>(display.x), static_cast<int>(display.y));
    RaceSetup setup;
    setup.players = 2;
    StartRace(setup);
    auto* strip = FindObjectOfType<RaceProgress>();
    ASSERT_NE(strip, nullptr);
    const float finish = controller->FinishLineObject->transform().position().x - strip->FinishReach;
    const float start = x(0);
    Teleport(0, start + (finish - start) / 2);
    game.Step();

    const float length = strip->LengthOn(display.x) - 2 * RaceLayout::kProgressEndInset;
    const float left = display.x / 2 - length / 2;
    EXPECT_NEAR(strip->MarkerPlace(0).x, left + length / 2, 1) << "lane 0 half way";
    EXPECT_NEAR(strip->MarkerPlace(1).x, left, 1) << "lane 1 at the start";
    EXPECT_GT(strip->MarkerPlace(0).y, strip->MarkerPlace(1).y) << "lane 0's marker runs above, as its lane";
    for (int lane = 0; lane < 2; ++lane)
      EXPECT_EQ(strip->Markers[static_cast<std::size_t>(lane)]->color(), slot(lane).mySnailText->color());

    // The whole strip lies on the display, under the lowest label of the top corners.
    const float top = strip->Track->transform().position().y + RaceArt::kProgressTrackSize.y / 2;
    EXPECT_LT(top, slot(0).MyScoreText->transform().position().y - RaceLayout::kScoreFontSize / 2);
    EXPECT_GE(left - RaceLayout::kProgressEndInset, 0);
    // Clear of the wheels, which slide in at either side during a wheel bonus.
    for (int lane = 0; lane < 2; ++lane) {
      const Vector3 wheel = slot(lane).myWheel->wheelLerpPosition->TargetPosition->transform().position();
      const float gap = std::abs(wheel.x - display.x / 2) - (length / 2 + RaceLayout::kProgressEndInset);
      EXPECT_GT(gap, RaceLayout::kWheelTouchRadius) << "wheel " << lane;
    }
    EXPECT_GE(length, 300) << "long enough to read";

    Teleport(0, finish + 500);
    game.Step();
    EXPECT_NEAR(strip->MarkerPlace(0).x, left + length, 1) << "at the finish";
  }
}

}  // namespace
}  // namespace snail::test
