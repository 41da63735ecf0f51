// The cheat keys: on the development host only, one typed key per frame.
#include <gtest/gtest.h>

#include "devtools/SnailKeyboardDebugger.h"
#include "support/race/HazardRace.h"

namespace snail::test {
namespace {

// Types cheat keys into a running race and looks at the log and at both lanes. The fixture is a
// hazard race set up as the development host; the last test builds a plain HazardRace instead,
// where the same keys must do nothing. Text typed before a step belongs to that one frame, which
// is why Typed joins the two calls.
class CheatKeys : public ::testing::Test, public HazardRace {
 protected:
  CheatKeys() : HazardRace(HeadlessGameOptions{.devHost = true}) {}
  // Types the text in one frame and steps it.
  void Typed(const std::string& text) {
    Type(text);
    game.Step();
  }
};

TEST_F(CheatKeys, EachKeyActsOnTheFirstSnailOnlyAndLogsItsLineOnce) {
  Start();
  // Both lanes get past their bar first, because the wheel case expects lane 1 to be still on its
  // button.
  PassBarWithWhite(0);
  PassBarWithWhite(1);
  ASSERT_EQ(FindObjectsOfType<SnailKeyboardDebugger>().size(), 1u) << "one set of keys per race";
  struct Case {
    const char* key;
    const char* line;
    // A plain function pointer holds only lambdas that capture nothing, so the race is passed in.
    bool (*done)(HazardRace&);
  } cases[] = {
      {"s", "Cheating: Activating Speeder",
       [](HazardRace& r) { return r.snail(0).isSpeeded && !r.snail(1).isSpeeded; }},
      {"i", "Cheating: Activating Invisibility",
       [](HazardRace& r) { return r.snail(0).isInvisible && !r.snail(1).isInvisible; }},
      {"h", "Cheating: Activating Shield",
       [](HazardRace& r) { return r.snail(0).isShielded && !r.snail(1).isShielded; }},
      {"f", "Cheating: Activating Falcon", [](HazardRace& r) { return r.falcon->attacksStarted == 1; }},
      {"b", "Cheating: Activating bonus", [](HazardRace&) { return BonusManager::DoesBonusExist; }},
      {"w", "Cheating: Activating Wheel",
       [](HazardRace& r) {
         return r.slot(0).CurrentControllerType == PlayerSlot::ControllerType::Wheel &&
                r.slot(1).CurrentControllerType == PlayerSlot::ControllerType::Button;
       }},
  };
  // The cases share one race and their effects add up, so the order matters to checks such as the
  // single falcon attack. Only the log is cleared between them.
  for (const Case& c : cases) {
    game.log().Clear();
    Typed(c.key);
    game.Step(30);  // the wheel comes in 0.3 s after the button has gone
    EXPECT_EQ(game.log().Count(c.line), 1) << c.key;
    EXPECT_TRUE(c.done(*this)) << c.key;
  }
  game.log().Clear();
  Typed("?");
  EXPECT_EQ(game.log().Count("Welcome to CheatMenu:\ns-Speeder, i-Invisibility, h-Shield, w-Wheel, f-Falcon"), 1);
}

TEST_F(CheatKeys, TwoKeysInOneFrameOrCapitalsDoNothingButTwoFramesInARowBothAct) {
  Start();
  // Puts the race's own next bonus far off, so that a bonus seen here can only come from the key.
  bonuses->TimeTillNextBonusCreation = 100;
  // Each entry gets a frame of its own; only "fb" puts two keys into the same one.
  for (const char* typed : {"fb", "F", "B", "S"}) Typed(typed);
  game.Step(5);
  EXPECT_EQ(falcon->attacksStarted, 0);
  EXPECT_FALSE(BonusManager::DoesBonusExist);
  EXPECT_FALSE(snail(0).isSpeeded);
  EXPECT_FALSE(game.log().HasPart("Cheating"));
  Typed("f");
  Typed("b");
  game.Step();
  EXPECT_EQ(falcon->attacksStarted, 1);
  EXPECT_TRUE(BonusManager::DoesBonusExist);
}

TEST(CheatKeysOnAPhone, DoNothingAndLogNothing) {
  HazardRace race;  // not the development host
  race.Start();
  // Whether or not the component is present, it must have no snail to act on.
  for (const auto& debugger : FindObjectsOfType<SnailKeyboardDebugger>()) EXPECT_FALSE(debugger->MySnail);
  for (const char* key : {"s", "i", "h", "w", "f", "b", "?"}) {
    race.Type(key);
    race.game.Step();
  }
  race.game.Step(5);
  EXPECT_FALSE(race.snail(0).isSpeeded || race.snail(0).isInvisible || race.snail(0).isShielded);
  EXPECT_EQ(race.falcon->attacksStarted, 0);
  EXPECT_FALSE(race.game.log().HasPart("Cheating"));
  EXPECT_FALSE(race.game.log().HasPart("CheatMenu"));
}

}  // namespace
}  // namespace snail::test
