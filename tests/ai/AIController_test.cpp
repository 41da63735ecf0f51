// The computer player: its level's numbers, its colour odds, and how it plays the bar, the button,
// the wheel, the barriers, the falcon and the bonus pickup.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/race/HazardRace.h"

namespace snail::test {
namespace {

TEST(AILevel, TapsWaitsAndGrabsFasterAtHigherLevels) {
  struct Case {
    float level, tap, threshold, grab;
  } cases[] = {{1, 0.642f, 0.56f, 6.5f}, {5, 0.41f, 0.4f, 4.5f}, {10, 0.12f, 0.2f, 2}};
  for (const Case& c : cases) {
    EXPECT_NEAR(AIController::TapIntervalFor(c.level), c.tap, 1e-5) << c.level;
    EXPECT_NEAR(AIController::NeutralThresholdFor(c.level), c.threshold, 1e-5) << c.level;
    EXPECT_NEAR(AIController::BonusGrabDelayFor(c.level), c.grab, 1e-5) << c.level;
  }
}

TEST(AIColors, DrawRedAFifthOfTheTimeAndGreenMoreOftenAtLevelTen) {
  HeadlessGame game({.seed = 99});
  auto& ai = CreateGameObject("Computer").AddComponent<AIController>();
  struct Case {
    float level, red, white, green;
  } cases[] = {{1, 0.194f, 0.367f, 0.439f}, {10, 0.194f, 0, 0.806f}};
  for (const Case& c : cases) {
    ai.SetDifficulty(c.level);
    int counts[3] = {0, 0, 0};
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) ++counts[ai.ChooseColor()];
    EXPECT_NEAR(counts[0] / double(kDraws), c.red, 0.012) << c.level;
    EXPECT_NEAR(counts[1] / double(kDraws), c.white, 0.012) << c.level;
    EXPECT_NEAR(counts[2] / double(kDraws), c.green, 0.012) << c.level;
  }
}

TEST(AIColors, TheTuningOperationLogsOneHundredDraws) {
  HeadlessGame game({.seed = 5});
  auto& ai = CreateGameObject("Computer").AddComponent<AIController>();
  ai.TestColorResults(10);
  ASSERT_EQ(game.log().lines().size(), 1u);
  const std::string& line = game.log().lines()[0].text;
  EXPECT_EQ(line.rfind("DiffLevel: 10; Red: ", 0), 0u) << line;
  EXPECT_NE(line.find("; White: 0; Green: "), std::string::npos) << line;
  EXPECT_FLOAT_EQ(ai.DifficultyLevel, 10);
}

class Computer : public ::testing::Test, public HazardRace {
 protected:
  // A race against the computer at `level`, its bar decision taken, the camera settled.
  void StartAgainst(float level) {
    Start({.players = 1});
    ai(1)->SetDifficulty(level);
    ASSERT_TRUE(
        game.StepUntil([&] { return slot(1).CurrentControllerType == PlayerSlot::ControllerType::Button; }, 300));
    ClearBarriers();
    game.Step(150);
  }
  AIController& computer() { return *ai(1); }
  // Frames from one press of the computer's button to the next.
  std::vector<int> PressGaps(int frames) {
    std::vector<int> gaps;
    int last = -1;
    bool wasPressed = receiver(1).isPressed;
    for (int f = 0; f < frames; ++f) {
      game.Step();
      const bool pressed = receiver(1).isPressed;
      if (pressed && !wasPressed) {
        if (last >= 0) gaps.push_back(f - last);
        last = f;
      }
      wasPressed = pressed;
    }
    return gaps;
  }
};

TEST_F(Computer, StartsOnTheBarThenTapsAtItsLevelsInterval) {
  Start({.players = 1});
  game.Step();
  EXPECT_EQ(computer().myState, AIController::AIState::Bar);
  ASSERT_TRUE(game.StepUntil([&] { return slot(1).CurrentControllerType == PlayerSlot::ControllerType::Button; }, 300));
  EXPECT_TRUE(slot(1).MyBar->SelectColorFlagForAI);
  EXPECT_FALSE(slot(1).MyBar->isActive());
  game.Step();
  EXPECT_EQ(computer().myState, AIController::AIState::Tapping);
  ClearBarriers();
  // Whole frames at 60 a second: the pause (0.642 s at level 1, 0.12 at 10) rounds up to 39 or 8
  // frames, the hold (a tenth of it) to 4 or 1, and one frame follows the release.
  struct Case {
    float level;
    int gap;
  } cases[] = {{1, 44}, {10, 10}};
  for (const Case& c : cases) {
    computer().SetDifficulty(c.level);
    std::vector<int> gaps = PressGaps(60 * 4);
    ASSERT_GE(gaps.size(), 3u) << c.level;
    // The first gap may still belong to the cycle that began at the old level.
    EXPECT_TRUE(std::all_of(gaps.begin() + 1, gaps.end(), [&](int g) { return g == c.gap; })) << c.level;
  }
}

TEST_F(Computer, PressesTheBarAtOnceWhenItsFlagIsAlreadyUp) {
  Start({.players = 1});
  computer().SetDifficulty(10);
  slot(1).MyBar->SelectColorFlagForAI = true;
  slot(1).MyBar->speed = 0;  // a knob that never reaches any zone it waits for
  ASSERT_TRUE(game.StepUntil([&] { return slot(1).CurrentControllerType == PlayerSlot::ControllerType::Button; }, 300));
  // Begun in the screen's first frame, at level 1: its 2-second wait, then the press at once.
  EXPECT_NEAR(Time::time(), 1.0f / 60 + 2, 2.0f / 60);
}

TEST_F(Computer, StopsTheWheelOnADrawnColourAndNeverOnWhiteAtLevelTen) {
  StartAgainst(10);
  for (int round = 0; round < 4; ++round) {
    // A green stop's fart carries the snail some 9000 units: keep it far from the finish line.
    Teleport(1, -15000);
    slot(1).WheelBonus();
    ASSERT_TRUE(game.StepUntil([&] { return slot(1).CurrentControllerType == PlayerSlot::ControllerType::Wheel; }, 60));
    game.Step();
    EXPECT_EQ(computer().myState, AIController::AIState::Wheel);
    ASSERT_TRUE(
        game.StepUntil([&] { return slot(1).CurrentControllerType == PlayerSlot::ControllerType::Button; }, 600));
    const eColors stopped = slot(1).myWheel->ECurrentColor;
    EXPECT_TRUE(stopped == eColors::Red || stopped == eColors::Green) << round;
    game.Step(2);
    EXPECT_EQ(computer().myState, AIController::AIState::Tapping);
    game.Step(240);  // a forced fart or sneeze plays out
  }
}

TEST_F(Computer, HoldsTheButtonAtABarrierUntilItBreaks) {
  Start({.players = 1});
  computer().SetDifficulty(10);
  ASSERT_TRUE(game.StepUntil([&] { return slot(1).CurrentControllerType == PlayerSlot::ControllerType::Button; }, 300));
  BarrierBehaviour& b = *BarriersOf(1).front();
  Ref<BarrierBehaviour> barrier(&b);
  Teleport(1, b.transform().position().x - 200);
  ASSERT_TRUE(game.StepUntil([&] { return snail(1).isFacingBarrier; }, 600));
  game.Step();
  EXPECT_EQ(computer().myState, AIController::AIState::FacingBarrier);
  game.Step(14);  // 2 / level = 0.2 s
  EXPECT_TRUE(receiver(1).isPressed);
  ASSERT_TRUE(game.StepUntil([&] { return !snail(1).isFacingBarrier; }, 120));
  EXPECT_TRUE(barrier->isBreaking);
  game.Step(2);
  EXPECT_FALSE(receiver(1).isPressed);
  ASSERT_TRUE(game.StepUntil([&] { return !barrier; }, 60));
  game.Step(2);
  EXPECT_EQ(computer().myState, AIController::AIState::Tapping);
}

TEST_F(Computer, HidesFromTheFalconByNotTapping) {
  StartAgainst(10);
  PassBarWithWhite(0);
  Teleport(0, 0);
  Teleport(1, 400);  // the computer leads
  falcon->currentCounterTime = 0;
  game.Step(2);
  EXPECT_EQ(computer().myState, AIController::AIState::Threatened);
  ASSERT_TRUE(game.StepUntil([&] { return !snail(1).isThreatened; }, 200));
  EXPECT_TRUE(snail(1).isHidden);
  EXPECT_EQ(falcon->snailControllerToAttack.get(), &snail(0));  // the exposed one, behind
  game.Step(2);
  EXPECT_EQ(computer().myState, AIController::AIState::Tapping);
}

TEST_F(Computer, GrabsAVisibleBonusAfterItsDelayAndIgnoresOneBehindTheView) {
  StartAgainst(10);
  bonuses->TimeTillNextBonusCreation = 1000;
  auto putAt = [&](float viewportX) {
    bonuses->CreateBonus(BonusManager::Shield, snail(0));
    const Vector3 p = Camera::main()->ViewportToWorldPoint({viewportX, 0.5f, 10});
    pickup().transform().SetPosition({p.x, HazardLayout::kBonusPickupY, 0});
  };
  putAt(-0.1f);  // behind the view's left edge, and the snails only move away from it
  game.Step(60 * 3);
  EXPECT_TRUE(BonusManager::DoesBonusExist);
  EXPECT_NE(computer().myState, AIController::AIState::GettingBonus);

  pickup().transform().SetPosition({Camera::main()->ViewportToWorldPoint({0.5f, 0.5f, 10}).x, 0, 0});
  game.log().Clear();
  game.Step();
  EXPECT_EQ(computer().myState, AIController::AIState::GettingBonus);
  EXPECT_TRUE(game.log().Has("BonusPickup Became Visible"));
  game.Step(60 * 2 - 3);
  EXPECT_TRUE(BonusManager::DoesBonusExist);
  game.Step(3);
  EXPECT_FALSE(BonusManager::DoesBonusExist);
  EXPECT_TRUE(snail(1).isShielded);
  EXPECT_FALSE(snail(0).isShielded);
  EXPECT_FLOAT_EQ(computer().whenToPickBonus, 0);
}

TEST_F(Computer, SeesWhatLiesBetweenTheViewsLeftEdgeAndThreeQuartersOfItsWidth) {
  StartAgainst(10);
  GameObject& probe = CreateGameObject("Probe");
  const std::pair<float, bool> cases[] = {{-0.1f, false}, {0.02f, true},  {0.5f, true},
                                          {0.74f, true},  {0.76f, false}, {1.2f, false}};
  for (auto [viewportX, seen] : cases) {
    probe.transform().SetPosition(Camera::main()->ViewportToWorldPoint({viewportX, 0.9f, 10}));
    game.log().Clear();
    EXPECT_EQ(computer().isVisible(probe), seen) << viewportX;
    EXPECT_EQ(game.log().Has("Probe Became Visible"), seen) << viewportX;
  }
}

TEST_F(Computer, APersonsSlotNeverRunsIt) {
  Start({.players = 2});
  ASSERT_NE(ai(1), nullptr);
  EXPECT_FALSE(ai(1)->enabled());
  game.Step(60 * 4);
  EXPECT_EQ(slot(1).CurrentControllerType, PlayerSlot::ControllerType::Bar);
  EXPECT_FALSE(receiver(1).FirstPressHappened);
}

}  // namespace
}  // namespace snail::test
