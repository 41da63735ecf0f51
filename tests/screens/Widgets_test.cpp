// The menu widgets one by one: the clip button's pressed look and its actions, the one-player
// buttons, and the two message lines.
#include <gtest/gtest.h>

#include "common/ScreenNumber.h"
#include "platform/anim/Clip.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextLabel.h"
#include "profiles/PrefsManager.h"
#include "screens/kit/MenuFrame.h"
#include "screens/newprofile/UserSceneInteractions.h"
#include "screens/race/CanvasController.h"
#include "screens/widgets/BottomRight.h"
#include "screens/widgets/ClipButton.h"
#include "screens/widgets/FitWidth.h"
#include "screens/widgets/GameMessages.h"
#include "screens/widgets/MessageManager.h"
#include "screens/widgets/RestartButton.h"
#include "screens/widgets/ScreenActions.h"
#include "screens/widgets/UIButtonTouch.h"
#include "support/screens/ScreenFlow.h"

namespace snail::test {
namespace {

// A versus screen's manager that notes what the buttons asked of it.
class FakeVersus : public Behaviour<FakeVersus>, public VersusScreenActions {
 public:
  // Each call leaves a line in `calls` and does nothing else, so the screen stays as built and a
  // test can tap again. Comparing the whole vector checks the order too, and that nothing else was
  // asked for.
  void BackToMenu() override { calls.push_back("BackToMenu"); }
  void CreateNew(int side) override { calls.push_back("CreateNew" + std::to_string(side)); }
  void Switch() override { calls.push_back("Switch"); }
  void StartVS() override { calls.push_back("StartVS"); }
  std::vector<std::string> calls;
};

// The number the screens built inside these tests are loaded under. The restart test also expects
// to be on it again after its tap, so the loads and that check must use the same one.
constexpr int kTestScreen = 40;

// Loads a screen with a manager that takes notes and one clip button of the given kind in the
// middle of the view, then runs one frame. The world owns both objects: the returned button and
// the pointer put into `versus` are good only while this screen is loaded. Pass no `versus` when
// the calls don't matter.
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
  // Any colour but white will do: the pressed label turns white, so a white label could not show
  // the change. `origColor` gets the same value, as the release check below expects this colour
  // back.
  label.SetColor({1, 0.5f, 0, 1});
  button.origColor = label.color();
  // A copy taken before the press, as the label itself moves while the button is held.
  const Vector3 rest = label.transform().localPosition();
  const Vector2 at = menu.PlaceOf("Button");

  menu.input().QueueEvent(InputEvent::FingerDown(1, at));
  game.Step();
  EXPECT_EQ(button.MyButtonClip->currentFrame(), 2u);
  EXPECT_EQ(label.color(), Color::White());
  EXPECT_FLOAT_EQ(label.transform().localPosition().x, rest.x + 6) << "nudged right by 10 × 0.6";
  EXPECT_FLOAT_EQ(label.transform().localPosition().y, rest.y - 6) << "and down";
  // Checked before the finger goes up, so the action must come from the press and not from the
  // release.
  EXPECT_EQ(versus->calls, std::vector<std::string>{"Switch"});

  menu.input().QueueEvent(InputEvent::FingerUp(1, at));
  game.Step();
  EXPECT_EQ(button.MyButtonClip->currentFrame(), 1u);
  EXPECT_EQ(label.color(), (Color{1, 0.5f, 0, 1}));
  EXPECT_FLOAT_EQ(label.transform().localPosition().x, rest.x);
}

// Both taps go to the same button on the same screen, with a profile added in between. The button
// must therefore look for profiles at each press: a choice made when the screen was built would
// ask for "CreateNew0" twice.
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

// A new profile screen's editor that notes what its named buttons asked of it.
class FakeEditor : public Behaviour<FakeEditor>, public ProfileScreenActions {
 public:
  void Save() override { calls.push_back("Save"); }
  void Back() override { calls.push_back("Back"); }
  // The argument becomes part of the note, so a step to the left reads "SwitchColor-1" and one to
  // the right "SwitchColor1".
  void SwitchColor(int skips) override { calls.push_back("SwitchColor" + std::to_string(skips)); }
  void PickColor(int index) override { calls.push_back("PickColor" + std::to_string(index)); }
  void SetToNameScreen(bool on) override { calls.push_back(on ? "NameScreenOn" : "NameScreenOff"); }
  void TypeInput() override { calls.push_back("TypeInput"); }
  void StartDeleteButton() override { calls.push_back("DeleteButton"); }
  ScreenState myScreenState() const override { return state; }
  bool isOpeningActive() const override { return opening; }
  // What the buttons read back through the two const methods. Tests set these directly, as no call
  // on this fake changes them.
  ScreenState state = ScreenState::Home;
  bool opening = false;
  std::vector<std::string> calls;
};

TEST(UserSceneInteractions, EachNamedButtonActsOnlyInTheEditorsStateThatAllowsIt) {
  using State = ProfileScreenActions::ScreenState;
  struct Case {
    const char* name;
    State state;
    bool opening;
    std::vector<std::string> calls;
  };
  // An empty list means the tap must reach none of the noted methods. The dot's number comes from
  // its object's name: "ColorDot5" asks for "PickColor5", while "ColorDot" has no number and asks
  // for nothing. The delete button is the one tried in the opening as well, where it must stay
  // quiet though the state is Home.
  const Case cases[] = {
      {"SaveButton", State::Home, false, {}},
      {"DeleteButton", State::Home, false, {"DeleteButton"}},
      {"DeleteButton", State::Home, true, {}},
      {"DeleteButton", State::NameScreen, false, {}},
      {"ColorLeft", State::Home, false, {"SwitchColor-1"}},
      {"ColorRight", State::Home, false, {"SwitchColor1"}},
      {"ColorRight", State::NameScreen, false, {}},
      {"ColorDot5", State::Home, false, {"PickColor5"}},
      {"ColorDot5", State::NameScreen, false, {}},
      {"ColorDot", State::Home, false, {}},
      {"BigSaveButton", State::NameScreen, false, {"NameScreenOff"}},
      {"BigSaveButton", State::Home, false, {}},
      {"ExitNameScreen", State::NameScreen, false, {"NameScreenOff"}},
      {"NameScreen", State::Home, false, {"NameScreenOn"}},
      {"NameScreen", State::NameScreen, false, {}},
      {"BigNameScreen", State::NameScreen, false, {"TypeInput"}},
      {"Elsewhere", State::Home, false, {}},
  };
  for (const Case& c : cases) {
    // A new game for each row, so notes and state from one row can't reach the next.
    HeadlessGame game(MenuGameOptions());
    MenuDriver menu(game);
    FakeEditor* editor = nullptr;
    game.LoadBuiltScreen(kTestScreen, [&] {
      BuildMenuFrame();
      editor = &CreateGameObject("AnimationManager").AddComponent<FakeEditor>();
      GameObject& button = CreateGameObject(c.name);
      // The tap is found by touch place, so the bare object needs a collider to be hit at all.
      button.AddComponent<BoxCollider2D>(Vector2{100, 100}).SetTrigger(true);
      button.AddComponent<UserSceneInteractions>();
    });
    // Set before the first frame and the tap, so the button meets the editor in the row's state
    // from the start.
    editor->state = c.state;
    editor->opening = c.opening;
    game.Step();
    menu.Tap(c.name);
    EXPECT_EQ(editor->calls, c.calls) << c.name << " in state " << static_cast<int>(c.state);
  }
}

// Kind 4 of the touch button leads to the one-player versus screen as it is; the clip button 9
// sets the one-player path first.
TEST(OnePlayerButtons, OnlyTheClipButtonSetsTheOnePlayerPath) {
  // `is1p` is static. With the touch button first, the true that the clip button sets can't reach
  // the check that expects false.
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

TEST(SmallWidgets, AfterFinishButtonsBottomRightCornerAndRestart) {
  HeadlessGame game(MenuGameOptions());
  MenuDriver menu(game);
  GameObject* corner = nullptr;
  GameObject* afterFinish = nullptr;
  game.LoadBuiltScreen(kTestScreen, [&] {
    BuildMenuFrame();
    corner = &CreateGameObject("Corner");
    corner->AddComponent<BottomRight>();
    GameObject& canvas = CreateGameObject("AfterFinish");
    canvas.AddComponent<CanvasController>();
    afterFinish = &CreateGameObject("Again", &canvas.transform());
    afterFinish->AddComponent<BoxCollider2D>(Vector2{120, 120}).SetTrigger(true);
    afterFinish->AddComponent<RestartButton>();
  });
  game.Step();
  // The viewport runs from 0 to 1 with y upwards, so {1, 0} is the bottom right corner.
  const Vector3 bottomRight = Camera::main()->ViewportToWorldPoint({1, 0, 10});
  EXPECT_FLOAT_EQ(corner->transform().position().x, bottomRight.x);
  EXPECT_FLOAT_EQ(corner->transform().position().y, bottomRight.y);
  EXPECT_FALSE(afterFinish->activeSelf()) << "hidden while the race runs";
  RaceState::SetHasEnded(true);
  // The controller needs a frame to notice the end of the race, and the button must be active
  // before it can be tapped below.
  game.Step();
  EXPECT_TRUE(afterFinish->activeSelf());
  // A handle that can tell when its object is gone, which the raw pointer can't. It must be taken
  // before the tap, while the old button still lives.
  const Ref<GameObject> before(afterFinish);
  menu.Tap("Again");
  EXPECT_FALSE(before.valid()) << "the screen was built anew";
  EXPECT_EQ(menu.screen(), kTestScreen);
}

TEST(FitWidth, ShrinksOnlyALineThatWouldRunPastItsWidth) {
  HeadlessGame game(MenuGameOptions());
  TextLabel* label = nullptr;
  game.LoadBuiltScreen(kTestScreen, [&] {
    GameObject& row = CreateGameObject("Row");
    // 13 characters at 25 × 0.6 = 15 units each make 195, inside the 300 allowed, so the scale
    // stays 1.
    label = &row.AddComponent<TextLabel>("1- ANN - 2.00");
    label->SetFontSize(25);
    row.AddComponent<FitWidth>().maxWidth = 300;
  });
  game.Step();
  EXPECT_FLOAT_EQ(label->transform().localScale().x, 1);
  // The Å takes two bytes in UTF-8 but counts as one character. Counting bytes would give 36 × 15
  // = 540 and a scale of 0.556 instead of 0.571, well outside the tolerance.
  label->SetText("1- ÅSAWITHAVERYLONGNAME - 12,345.67");  // 35 characters: 525 units at 0.6 em
  game.Step();
  EXPECT_NEAR(label->transform().localScale().x, 300.0f / 525.0f, 1e-4f);
  // The same factor as for x, so the letters keep their proportions.
  EXPECT_NEAR(label->transform().localScale().y, 300.0f / 525.0f, 1e-4f);
}

TEST(GameMessages, ShowsAMessageInCapitalsForSevenSecondsAndSwitchesTheLabelOnWhenPosted) {
  HeadlessGame game(MenuGameOptions());
  game.screens().LoadNow(kHomeScreen);
  game.Step();
  GameMessages* messages = GameMessages::Instance();
  ASSERT_NE(messages, nullptr);
  TextLabel& label = *messages->MessageText;
  // Posting during an off phase is what proves that the message itself switches the label on. The
  // wait's result isn't looked at here, so the assertion after it makes sure the phase was
  // reached.
  game.StepUntil([&] { return !label.enabled(); }, 60);  // an off phase of the blink
  ASSERT_FALSE(label.enabled());
  messages->NewMessage("Score saved");
  EXPECT_TRUE(label.enabled()) << "visible at once";
  EXPECT_EQ(label.text(), "SCORE SAVED");
  EXPECT_TRUE(game.log().Has("New Message: Score saved"));
  // At 60 frames a second, seven seconds are 420 frames. The two checks stand on either side of
  // that, at 415 and 425.
  game.Step(60 * 7 - 5);
  EXPECT_EQ(label.text(), "SCORE SAVED");
  game.Step(10);
  EXPECT_EQ(label.text(), "");
  game.screens().LoadNow(kVersus2PScreen);
  EXPECT_EQ(GameMessages::Instance(), messages) << "one line for the whole game";
  // The copies each screen brings remove themselves whole (at the end of the frame): nothing piles
  // up across loads.
  game.Step();
  // Counted after a load of the versus screen and compared with a second load of the same one, as
  // another screen would hold a different number of objects anyway.
  const std::size_t objects = game.world().objectCount();
  game.screens().LoadNow(kVersus2PScreen);
  game.Step();
  EXPECT_EQ(game.world().objectCount(), objects);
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
    // Counts each change from off to on, not the frames the label is lit. `wasOn` starts false, so
    // a label already lit in the first frame counts as the first flash.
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
  // Runs on for a while, so that whatever is left of the messages gets its frames without a label.
  game.Step(30);
}

}  // namespace
}  // namespace snail::test

namespace snail::test {
namespace {

// The colour-blind palette button on the home screen, between the volume buttons: a tap turns the
// stored palette on, another off, and the button shows the palette in force, also when it opens.
TEST(PaletteButton, ATapTogglesTheStoredPaletteAndTheButtonShowsIt) {
  HeadlessGame game(MenuGameOptions());
  MenuDriver menu(game);
  menu.Open(kHomeScreen);
  // Finds the button anew at each call, because opening the home screen again replaces the object.
  auto look = [&] { return menu.Find("PaletteButton")->GetComponent<Sprite>()->picture(); };
  const PicturePtr off = look();
  EXPECT_FALSE(PrefsManager::GetColorBlindPalette());
  menu.Tap("PaletteButton");
  EXPECT_TRUE(PrefsManager::GetColorBlindPalette());
  EXPECT_TRUE(game.log().Has("Colour-blind palette on"));
  const PicturePtr on = look();
  EXPECT_NE(on, off);
  // The new button has had no tap, so it can only show the right picture by reading the stored
  // palette as it opens.
  menu.Open(kHomeScreen);
  EXPECT_EQ(look(), on) << "kept across screens";
  menu.Tap("PaletteButton");
  EXPECT_FALSE(PrefsManager::GetColorBlindPalette());
  EXPECT_EQ(look(), off);
}

}  // namespace
}  // namespace snail::test
