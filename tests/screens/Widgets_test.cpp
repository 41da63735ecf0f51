// The menu widgets one by one: the clip button's pressed look and its actions, the one-player
// buttons, and the two message lines.
#include <gtest/gtest.h>

#include "common/ScreenNumber.h"
#include "layouts/MenuFrame.h"
#include "platform/anim/Clip.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/TextLabel.h"
#include "profiles/PrefsManager.h"
#include "screens/ClipButton.h"
#include "screens/GameMessages.h"
#include "screens/MessageManager.h"
#include "screens/ScreenActions.h"
#include "screens/UIButtonTouch.h"
#include "support/screens/MenuDriver.h"

namespace snail::test {
namespace {

// A versus screen's manager that notes what the buttons asked of it.
class FakeVersus : public Behaviour<FakeVersus>, public VersusScreenActions {
 public:
  void BackToMenu() override { calls.push_back("BackToMenu"); }
  void CreateNew(int side) override { calls.push_back("CreateNew" + std::to_string(side)); }
  void Switch() override { calls.push_back("Switch"); }
  void StartVS() override { calls.push_back("StartVS"); }
  std::vector<std::string> calls;
};

constexpr int kTestScreen = 40;

ClipButton& BuildButtonScreen(HeadlessGame& game, int number, FakeVersus** versus = nullptr) {
  ClipButton* made = nullptr;
  game.LoadBuiltScreen(kTestScreen, [&] {
    const MenuView view = BuildMenuFrame();
    auto& fake = CreateGameObject("VSManager").AddComponent<FakeVersus>();
    if (versus) *versus = &fake;
    made = &AddCandyButton({"Button", number, "GO", Color::White(), {300, 100}, view.At({0.5f, 0.5f})});
  });
  game.Step();
  return *made;
}

TEST(ClipButton, LooksPressedWhileHeldAndActsOnTheWayDown) {
  HeadlessGame game(MenuGameOptions());
  MenuDriver menu(game);
  FakeVersus* versus = nullptr;
  ClipButton& button = BuildButtonScreen(game, ClipButton::kSwap, &versus);
  TextLabel& label = *button.buttontText;
  label.SetColor({1, 0.5f, 0, 1});
  button.origColor = label.color();
  const Vector3 rest = label.transform().localPosition();
  const Vector2 at = menu.PlaceOf("Button");

  menu.input().QueueEvent(InputEvent::FingerDown(1, at));
  game.Step();
  EXPECT_EQ(button.MyButtonClip->currentFrame(), 2u);
  EXPECT_EQ(label.color(), Color::White());
  EXPECT_FLOAT_EQ(label.transform().localPosition().x, rest.x + 6) << "nudged right by 10 × 0.6";
  EXPECT_FLOAT_EQ(label.transform().localPosition().y, rest.y - 6) << "and down";
  EXPECT_EQ(versus->calls, std::vector<std::string>{"Switch"});

  menu.input().QueueEvent(InputEvent::FingerUp(1, at));
  game.Step();
  EXPECT_EQ(button.MyButtonClip->currentFrame(), 1u);
  EXPECT_EQ(label.color(), (Color{1, 0.5f, 0, 1}));
  EXPECT_FLOAT_EQ(label.transform().localPosition().x, rest.x);
}

TEST(ClipButton, TheStartButtonMakesAProfileFirstWhenThereIsNone) {
  HeadlessGame game(MenuGameOptions());
  MenuDriver menu(game);
  FakeVersus* versus = nullptr;
  BuildButtonScreen(game, ClipButton::kStartRace, &versus);
  menu.Tap("Button");
  PrefsManager::NewPlayerProfile("Ann", SnailColorType::Teal);
  menu.Tap("Button");
  EXPECT_EQ(versus->calls, (std::vector<std::string>{"CreateNew0", "StartVS"}));
}

// Kind 4 of the touch button leads to the one-player versus screen as it is; the clip button 9
// sets the one-player path first.
TEST(OnePlayerButtons, OnlyTheClipButtonSetsTheOnePlayerPath) {
  for (bool clip : {false, true}) {
    HeadlessGame game(MenuGameOptions());
    MenuDriver menu(game);
    game.LoadBuiltScreen(kTestScreen, [&] {
      const MenuView view = BuildMenuFrame();
      if (clip) {
        AddCandyButton({"Button", ClipButton::kOnePlayer, "1P", Color::White(), {300, 100}, view.At({0.5f, 0.5f})});
      } else {
        GameObject& touch = CreateGameObject("Button");
        touch.AddComponent<CircleCollider2D>(60).SetTrigger(true);
        touch.AddComponent<UIButtonTouch>().ButtonType = UIButtonTouch::kOnePlayer;
      }
    });
    game.Step();
    menu.Tap("Button");
    EXPECT_EQ(menu.screen(), kVersus1PScreen);
    EXPECT_EQ(Persistent::is1p, clip);
  }
}

TEST(GameMessages, ShowsAMessageInCapitalsForSevenSecondsAndSwitchesTheLabelOnWhenPosted) {
  HeadlessGame game(MenuGameOptions());
  game.screens().LoadNow(kHomeScreen);
  game.Step();
  GameMessages* messages = GameMessages::Instance();
  ASSERT_NE(messages, nullptr);
  TextLabel& label = *messages->MessageText;
  game.StepUntil([&] { return !label.enabled(); }, 60);  // an off phase of the blink
  ASSERT_FALSE(label.enabled());
  messages->NewMessage("Score saved");
  EXPECT_TRUE(label.enabled()) << "visible at once";
  EXPECT_EQ(label.text(), "SCORE SAVED");
  EXPECT_TRUE(game.log().Has("New Message: Score saved"));
  game.Step(60 * 7 - 5);
  EXPECT_EQ(label.text(), "SCORE SAVED");
  game.Step(10);
  EXPECT_EQ(label.text(), "");
  game.screens().LoadNow(kVersus2PScreen);
  EXPECT_EQ(GameMessages::Instance(), messages) << "one line for the whole game";
}

TEST(MessageManager, FlashesThreeTimesThenHidesAndLetsGoOfALabelWhoseScreenWentAway) {
  HeadlessGame game(MenuGameOptions());
  TextLabel* label = nullptr;
  game.LoadBuiltScreen(kTestScreen, [&] {
    GameObject& object = CreateGameObject("Flash");
    label = &object.AddComponent<TextLabel>();
    object.AddComponent<MessageManager>();
  });
  game.Step();
  MessageManager::newMessage("GO!");
  EXPECT_EQ(label->text(), "GO!");
  int shown = 0;
  bool wasOn = false;
  for (int frame = 0; frame < 90; ++frame) {
    game.Step();
    if (label->enabled() && !wasOn) ++shown;
    wasOn = label->enabled();
  }
  EXPECT_EQ(shown, 3);
  EXPECT_FALSE(label->enabled());
  EXPECT_FALSE(MessageManager::deliveringMessage);

  // The label's screen is unloaded during a message: the static reference empties, nothing breaks.
  MessageManager::newMessage("AGAIN");
  game.screens().LoadNow(kHomeScreen);
  EXPECT_EQ(MessageManager::MyText.get(), nullptr);
  MessageManager::newMessage("NOBODY");  // touches no label (the sanitizer build would see a stale one)
  game.Step(30);
}

}  // namespace
}  // namespace snail::test
