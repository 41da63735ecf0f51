// The bonus pickup: when and where it comes, who takes it, the colours of its halves and the bonus
// the taker gets.
#include <gtest/gtest.h>

#include "common/SnailColor.h"
#include "hazards/BonusSideTouchDetector.h"
#include "support/race/HazardRace.h"

namespace snail::test {
namespace {

class BonusPickup : public ::testing::Test, public HazardRace {
 protected:
  // A race whose camera has finished its opening move and stands still over the resting snails.
  void StartSettled(const HazardRaceSetup& setup = {}) {
    Start(setup);
    ClearBarriers();
    bonuses->TimeTillNextBonusCreation = 1000;  // no pickup of its own during the test
    game.Step(200);
  }
  // Puts a pickup of this kind in play in the middle of the view.
  void PutPickupInView(int kind) {
    bonuses->CreateBonus(kind, snail(0));
    const Vector3 centre = Camera::main()->ViewportToWorldPoint({0.5f, 0.5f, 10});
    pickup().transform().SetPosition({centre.x, HazardLayout::kBonusPickupY, 0});
    game.Step();
  }
  // A point on the pickup, in screen pixels: dx < 0 on the left half (side 0), > 0 on the right.
  Vector2 OnPickup(float dx) { return ScreenPoint(pickup().transform().position() + Vector3{dx, 0, 0}); }
  Clip& Half(int side) { return *pickup().SideClips[static_cast<std::size_t>(side)]; }
};

TEST_F(BonusPickup, TheFirstComesFiveAndAHalfToEightAndAHalfSecondsAfterTheScreenStartsAheadOfASnail) {
  Start({.startNow = false});
  // The countdown has run since the screen's load, before the race starts.
  const float wait = bonuses->TimeTillNextBonusCreation + Time::time();
  EXPECT_GE(wait, 5.5f);
  EXPECT_LE(wait, 8.5f);
  EXPECT_FALSE(BonusManager::DoesBonusExist);
  EXPECT_FALSE(pickup().gameObject().activeSelf());
  EXPECT_FLOAT_EQ(pickup().transform().position().x, 900000);
  ASSERT_TRUE(game.StepUntil([] { return BonusManager::DoesBonusExist; }, 60 * 9));
  EXPECT_NEAR(Time::time(), wait, 1.0f / 60);
  EXPECT_TRUE(pickup().gameObject().activeSelf());
  const Vector3 at = pickup().transform().position();
  EXPECT_TRUE(at.x == x(0) + 2000 || at.x == x(1) + 2000);
  EXPECT_FLOAT_EQ(at.y, HazardLayout::kBonusPickupY);
  int shown = 0;
  for (const auto& picture : bonuses->BonusTypes) shown += picture->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(bonuses->BonusTypes[static_cast<std::size_t>(pickup().BonusTypeIndex)]->activeSelf());
}

TEST_F(BonusPickup, OnlyOneIsInPlayAndTheNextComesSevenSecondsAfterItWasTaken) {
  StartSettled();
  PutPickupInView(BonusManager::Shield);
  EXPECT_EQ(bonuses->bonusesCreated, 1);
  bonuses->TimeTillNextBonusCreation = 0;  // due, but one is in play
  game.Step(60 * 3);
  EXPECT_EQ(bonuses->bonusesCreated, 1);
  EXPECT_FLOAT_EQ(bonuses->TimeTillNextBonusCreation, 0);  // frozen while in play
  pickup().DetectInteraction(0);
  bonuses->TimeTillNextBonusCreation = 7;
  game.Step(60 * 7 - 2);
  EXPECT_EQ(bonuses->bonusesCreated, 1);
  ASSERT_TRUE(game.StepUntil([&] { return bonuses->bonusesCreated == 2; }, 4));
  EXPECT_TRUE(BonusManager::DoesBonusExist);
}

TEST_F(BonusPickup, ATouchThatBeginsOnAPlayersHalfTakesItAndTheFirstTouchWins) {
  StartSettled();
  PutPickupInView(BonusManager::Speeder);
  Down(3, OnPickup(40));  // side 1's half, then side 0's in the same frame
  Down(4, OnPickup(-40));
  game.Step();
  EXPECT_FALSE(BonusManager::DoesBonusExist);
  EXPECT_TRUE(snail(1).isSpeeded);
  EXPECT_FALSE(snail(0).isSpeeded);
}

TEST_F(BonusPickup, AFingerAlreadyDownDoesNotTakeItAndTheDivideGoesToSideZero) {
  StartSettled();
  Down(5, ScreenPoint(Camera::main()->ViewportToWorldPoint({0.5f, 0.5f, 10})));
  game.Step();
  PutPickupInView(BonusManager::Shield);  // under the resting finger
  input().QueueEvent(InputEvent::FingerMove(5, OnPickup(-40)));
  game.Step(3);
  EXPECT_TRUE(BonusManager::DoesBonusExist);
  Down(6, OnPickup(0));  // on the line between the halves
  game.Step();
  EXPECT_FALSE(BonusManager::DoesBonusExist);
  EXPECT_TRUE(snail(0).isShielded);
  EXPECT_FALSE(snail(1).isShielded);
}

TEST_F(BonusPickup, EachKindGivesItsBonusToTheTaker) {
  struct Case {
    int kind;
    bool (*got)(HazardRace&, int);
  } cases[] = {
      {BonusManager::Invisibility, [](HazardRace& r, int s) { return r.snail(s).isInvisible; }},
      {BonusManager::Shield, [](HazardRace& r, int s) { return r.snail(s).isShielded; }},
      {BonusManager::Speeder, [](HazardRace& r, int s) { return r.snail(s).isSpeeded && r.snail(s).speed == 2; }},
      {BonusManager::Wheel,
       [](HazardRace& r, int s) { return r.slot(s).CurrentControllerType == PlayerSlot::ControllerType::Wheel; }},
  };
  StartSettled();
  PassBarWithWhite(0);
  PassBarWithWhite(1);
  for (const Case& c : cases) {
    PutPickupInView(c.kind);
    pickup().DetectInteraction(1);
    game.Step(30);  // the wheel comes in 0.3 s after the button has gone down
    EXPECT_TRUE(c.got(*this, 1)) << c.kind;
    EXPECT_FALSE(c.got(*this, 0)) << c.kind;
    ASSERT_TRUE(game.StepUntil([&] { return !pickup().gameObject().activeSelf(); }, 60));
  }
}

TEST_F(BonusPickup, ASecondSpeederStacksTwelveSecondsOnTheFirst) {
  StartSettled();
  for (int i = 0; i < 2; ++i) {
    PutPickupInView(BonusManager::Speeder);
    pickup().DetectInteraction(0);
    ASSERT_TRUE(game.StepUntil([&] { return !pickup().gameObject().activeSelf(); }, 60));
  }
  EXPECT_FLOAT_EQ(snail(0).speed, 2);
  EXPECT_NEAR(snail(0).SpeederTimer, 24 - 2 * 31.0f / 60, 0.1f);
}

TEST_F(BonusPickup, HalvesShowTheColoursAndTheLosingHalfBlendsIntoTheWinnersInHalfASecond) {
  StartSettled();
  const Color red = SnailColor::GetColor(SnailColorType::Red), blue = SnailColor::GetColor(SnailColorType::Blue);
  EXPECT_EQ(Half(0).colorMultiplier(), red);
  EXPECT_EQ(Half(1).colorMultiplier(), blue);
  PutPickupInView(BonusManager::Shield);
  pickup().DetectInteraction(0);
  EXPECT_FALSE(pickup().FinishedColorTakeover);
  game.Step(15);
  const Color mid = Half(1).colorMultiplier();
  EXPECT_GT(mid.r, blue.r);
  EXPECT_LT(mid.r, red.r);
  EXPECT_EQ(Half(0).colorMultiplier(), red);
  game.Step(13);  // 28 of the takeover's 30 frames
  EXPECT_NEAR(Half(1).colorMultiplier().r, red.r, 0.1f);
  EXPECT_NEAR(Half(1).colorMultiplier().b, red.b, 0.1f);
  // Then the pickup goes out of play and the halves show their players' colours again.
  ASSERT_TRUE(game.StepUntil([&] { return !pickup().gameObject().activeSelf(); }, 10));
  EXPECT_TRUE(pickup().FinishedColorTakeover);
  EXPECT_EQ(Half(1).colorMultiplier(), blue);
  EXPECT_FLOAT_EQ(pickup().transform().position().x, 900000);
}

TEST_F(BonusPickup, TheComputersHalfIsBlackAndAnAwayPlayersWhite) {
  {
    StartSettled({.players = 1});
    EXPECT_EQ(Half(1).colorMultiplier(), Color::Black());
  }
  StartSettled({.firstColor = 2, .secondColor = 2});
  ASSERT_TRUE(slot(1).isSnailAway);
  EXPECT_EQ(Half(0).colorMultiplier(), SnailColor::GetColor(2));
  EXPECT_EQ(Half(1).colorMultiplier(), Color::White());
  PutPickupInView(BonusManager::Shield);
  pickup().DetectInteraction(1);
  game.Step(28);
  EXPECT_NEAR(Half(0).colorMultiplier().g, 1, 0.1f);  // towards the away player's white
  EXPECT_NEAR(Half(0).colorMultiplier().b, 1, 0.1f);
}

TEST_F(BonusPickup, AtTheRaceEndTouchesAreNotLookedAtAndNoNewOneComes) {
  StartSettled();
  PutPickupInView(BonusManager::Shield);
  gameManager::WinningProfile = slot(0).MyProfile;
  controller->GameEnd();
  EXPECT_FALSE(BonusManager::DoesBonusExist);
  Down(3, OnPickup(-40));
  game.Step();
  EXPECT_FALSE(snail(0).isShielded);
  bonuses->TimeTillNextBonusCreation = 0;
  const int created = bonuses->bonusesCreated;
  game.Step(10);
  EXPECT_EQ(bonuses->bonusesCreated, created);
}

}  // namespace
}  // namespace snail::test
