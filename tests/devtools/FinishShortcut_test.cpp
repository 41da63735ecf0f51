// The development shortcut to the end of a race.
#include "devtools/FinishShortcut.h"

#include <gtest/gtest.h>

#include "lane/RaceState.h"
#include "support/race/HazardRace.h"

namespace snail::test {
namespace {

// Moves the first snail close to the finish with the shortcut, then lets ordinary button presses
// finish the race. The shortcut answers false when there is no race or the snail is already there,
// and true when it moved it.
TEST(FinishShortcut, PutsTheFirstSnailJustShortOfTheLineWhereItsOwnPushesEndTheRace) {
  HazardRace race;
  EXPECT_FALSE(FinishShortcut::PutFirstSnailShortOfTheFinish()) << "no race yet";
  race.Start();
  race.PassBarWithWhite(0);
  race.PassBarWithWhite(1);
  // Barriers still standing could hold the snail up before the line.
  race.ClearBarriers();
  const float line = race.controller->FinishLineObject->transform().position().x;
  const float other = race.snail(1).transform().position().x;
  ASSERT_TRUE(FinishShortcut::PutFirstSnailShortOfTheFinish());
  EXPECT_FALSE(FinishShortcut::PutFirstSnailShortOfTheFinish()) << "already there: nothing moves back";
  EXPECT_EQ(race.game.log().Count("Development: the first snail is taken to just short of the finish"), 1);
  EXPECT_NEAR(race.snail(0).transform().position().x, line - FinishShortcut::kShortOfTheFinish, 1);
  EXPECT_NEAR(race.snail(1).transform().position().x, other, 1) << "the other snail stays";
  race.game.Step(30);
  EXPECT_FALSE(RaceState::HasEnded()) << "the move itself crosses nothing";
  // Up to 30 presses, each held for three frames and released for three; the loop stops as soon as
  // the race has ended.
  for (int i = 0; i < 30 && !RaceState::HasEnded(); ++i) {
    race.PressButton(0);
    race.game.Step(3);
    race.ReleaseButton(0);
    race.game.Step(3);
  }
  EXPECT_TRUE(RaceState::HasEnded());
  EXPECT_EQ(race.controller->WinningPlayerSlotNumber, 0);
}

}  // namespace
}  // namespace snail::test
