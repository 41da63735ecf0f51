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

// The card over its held game does not move: once its pieces have placed themselves, each frame at
// the same size may show the last picture again; a new size, or the landscape game, is drawn afresh.
TEST_F(TurnPhone, TheStillCardIsDrawnAfreshOnlyAtANewSize) {
  Open(kHomeScreen);
  Display& display = game.engine().System<Display>();
  const auto repeatedAt = [&](int width, int height) {
    display.SetSize(width, height);
    display.TakeRepeatLastPicture();
    game.Step(1);
    return display.TakeRepeatLastPicture();
  };
  constexpr int kDrawnAfresh = 3;  // frames, while the card's pieces place themselves
  struct Case {
    int width, height;
    const char* what;
  };
  const Case cases[] = {
      {720, 1280, "the card as it shows"},
      {600, 1300, "a new portrait size"},
      {720, 1280, "the first size again"},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < kDrawnAfresh; ++i) EXPECT_FALSE(repeatedAt(c.width, c.height)) << c.what << ", frame " << i;
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(repeatedAt(c.width, c.height)) << c.what << ", kept frame " << i;
  }
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(repeatedAt(1280, 720)) << "the game turned back moves: frame " << i;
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
