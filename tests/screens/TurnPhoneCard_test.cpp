// The card over a portrait window: shown over any screen while the window is taller than wide, the
// game held still and untouchable under it, and gone, with the game going on, once it is turned.
#include <gtest/gtest.h>

#include "common/ScreenNumber.h"
#include "platform/core/Engine.h"
#include "platform/render/Display.h"
#include "screens/widgets/TurnPhoneCard.h"
#include "support/screens/ScreenFlow.h"

namespace snail::test {
namespace {

class TurnPhone : public ScreenFlow {
 protected:
  void Turn(int width, int height) {
    game.engine().System<Display>().SetSize(width, height);
    game.Step(2);
  }
  bool CardShown() { return Find("TurnPhoneText") != nullptr; }
};

TEST_F(TurnPhone, APortraitWindowHoldsTheGameUnderTheCardUntilItIsTurned) {
  Open(kHomeScreen);
  const Vector2 play = PlaceOf("PlayButton");
  EXPECT_FALSE(CardShown());
  Turn(720, 1280);
  EXPECT_TRUE(CardShown());
  EXPECT_TRUE(game.log().Has("The window is portrait: turn your phone"));
  const double held = game.engine().clock().time;
  Tap(play);
  game.Step(30);
  EXPECT_EQ(screen(), kHomeScreen) << "a touch under the card reaches nothing";
  EXPECT_DOUBLE_EQ(game.engine().clock().time, held) << "the game's clock waits";

  Turn(1280, 720);
  EXPECT_FALSE(CardShown());
  game.Step(10);
  EXPECT_GT(game.engine().clock().time, held);
  Tap(PlaceOf("PlayButton"));
  EXPECT_TRUE(ReachScreen(kTutorialScreen, 60));
}

TEST_F(TurnPhone, OneCardServesEveryScreen) {
  Open(kHomeScreen);
  Open(kVersus1PScreen);
  Open(kRaceScreen);
  EXPECT_EQ(FindObjectsOfType<TurnPhoneCard>(true).size(), 1u);
  Turn(720, 1280);
  EXPECT_TRUE(CardShown()) << "over the race too";
}

}  // namespace
}  // namespace snail::test
