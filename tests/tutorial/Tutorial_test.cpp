// The tutorial played through the input path: each loop waits for what it asks, the ending stores
// the flag and opens home with one and two players, and nothing goes wrong past the last loop.
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "common/ScreenNumber.h"
#include "platform/anim/Clip.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/TextLabel.h"
#include "profiles/PrefsManager.h"
#include "support/screens/ScreenFlow.h"
#include "tutorial/AnimManager.h"
#include "tutorial/LoopInfoList.h"
#include "tutorial/TutorialFeedback.h"

namespace snail::test {
namespace {

using C = LoopInfo::ConditionType;
constexpr int kLoops = 24;

class Tutorial : public ::testing::Test {
 protected:
  Tutorial() {
    PrefsManager::FirstRun();
    game.screens().LoadNow(kTutorialScreen);
    game.Step();
  }

  AnimManager& script() { return *FindObjectOfType<AnimManager>(); }
  int loop() { return script().CurrentLoopNumber; }
  std::uint32_t frame() { return script().CurrentFrameNumber; }
  const LoopInfo& info(int number) { return LoopInfoList::MyLoopInfoList()[static_cast<std::size_t>(number)]; }

  // Where the tap button is on the screen (it is an interface object).
  Vector2 ButtonAt() {
    GameObject* button = game.world().Find("TutorialButton");
    GameObject* ui = game.world().Find("InterfaceCamera");
    EXPECT_TRUE(button && ui);
    return ui->GetComponent<Camera>()->WorldToScreenPoint(button->transform().position()).xy();
  }
  Vector2 BonusAt(int index) {
    GameObject* bonus = game.world().Find("Bonus" + std::to_string(index));
    EXPECT_NE(bonus, nullptr) << "bonus " << index << " is not shown";
    if (!bonus) return {-1000, -1000};
    return Camera::main()->WorldToScreenPoint(bonus->transform().position()).xy();
  }
  void Press(Vector2 at) {
    menu.input().QueueEvent(InputEvent::FingerDown(kFinger, at));
    game.Step();
  }
  void Release(Vector2 at) {
    menu.input().QueueEvent(InputEvent::FingerUp(kFinger, at));
    game.Step();
  }
  void TapButton() { menu.Tap(ButtonAt(), kFinger); }
  bool StepUntilFrameIn(std::uint32_t from, std::uint32_t to) {
    return game.StepUntil([&] { return frame() >= from && frame() <= to; }, 60 * 10);
  }

  // A player who does what the picture asks, as soon as it asks.
  void PassLoop() {
    const int number = loop();
    const LoopInfo& l = info(number);
    switch (l.MyCondition) {
      case C::specificClick:
        ASSERT_TRUE(StepUntilFrameIn(l.SpecificClickStart + 1, l.SpecificClickEnd - 1));
        TapButton();
        break;
      case C::click:
        TapButton();
        break;
      case C::charged:
        Press(ButtonAt());
        ASSERT_TRUE(game.StepUntil([&] { return script().isCharged; }, 60 * 2));
        Release(ButtonAt());
        break;
      case C::hidden:
        break;  // hands off
      case C::touchArea:
        ASSERT_TRUE(game.StepUntil([&] { return game.world().Find(number == 22 ? "Bonus0" : "Bonus1"); }, 60 * 5));
        menu.Tap(BonusAt(number == 22 ? 0 : 1), kFinger);
        break;
    }
    ASSERT_TRUE(game.StepUntil([&] { return loop() > number; }, 60 * 5)) << "loop " << number << " not passed";
  }
  void PlayUntilLoop(int number) {
    while (loop() < number) {
      PassLoop();
      if (HasFatalFailure()) return;
    }
  }

  static constexpr int kFinger = 3;
  HeadlessGame game{MenuGameOptions()};
  MenuDriver menu{game};
};

TEST_F(Tutorial, AScriptedPlayerPassesAll24LoopsAndLandsOnHomeWithOneAndTwoPlayers) {
  EXPECT_FALSE(PrefsManager::GetTutorialPassed());
  PlayUntilLoop(kLoops);
  for (int i = 0; i < kLoops; ++i) EXPECT_TRUE(game.log().Has("passed condition " + std::to_string(i)));
  EXPECT_TRUE(game.log().Has("got charged"));
  EXPECT_TRUE(game.log().Has("isHiding is True"));

  ASSERT_TRUE(menu.ReachScreen(kHomeScreen, 60 * 5));
  EXPECT_EQ(game.log().Count("commencing ending sequence"), 1);
  EXPECT_TRUE(PrefsManager::GetTutorialPassed());
  game.Step();
  EXPECT_NE(menu.Find("Button1P"), nullptr);
  EXPECT_NE(menu.Find("Button2P"), nullptr);
  EXPECT_EQ(menu.Find("PlayButton"), nullptr);
}

TEST_F(Tutorial, TheTutorialRacesToTheRunningTrack) {
  AudioManager* audio = AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  MusicPlayer& music = *audio->MyMusicPlayer;
  EXPECT_EQ(music.MyAudioSource->clip(),
            music.MusicTracksAudioClips[static_cast<std::size_t>(MusicPlayer::MusicTrack::Running)]);
}

TEST_F(Tutorial, ATapOutsideTheGreenWindowIsSpentAndTheLoopRepeats) {
  ASSERT_TRUE(StepUntilFrameIn(155, 175));
  TapButton();
  game.Step(2);
  EXPECT_EQ(loop(), 0);
  EXPECT_FALSE(script().isClicked) << "the tap was spent";
  // The clip jumps back to 131 and the window comes round again; a tap inside it counts.
  ASSERT_TRUE(StepUntilFrameIn(131, 135));
  game.Step(6);
  ASSERT_GE(frame(), 131u);
  ASSERT_LE(frame(), 149u);
  TapButton();
  game.Step(2);
  EXPECT_EQ(loop(), 1);
  EXPECT_GE(frame(), 183u) << "the clip goes on from loop 1's start";
  EXPECT_LT(frame(), 190u);
}

// A tap outside the green window shows: the bar shakes and flashes red for a moment, then stands
// still again; a tap inside it shows nothing of the kind.
TEST_F(Tutorial, AMissShakesTheBarAndFlashesItRed) {
  auto& feedback = *FindObjectOfType<TutorialFeedback>();
  ASSERT_TRUE(StepUntilFrameIn(155, 175));
  GameObject* bar = game.world().Find("Bar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(game.world().Find("MissFlash"), nullptr);
  TapButton();
  game.Step();
  ASSERT_NE(game.world().Find("MissFlash"), nullptr);
  EXPECT_GT(game.world().Find("MissFlash")->GetComponent<Image>()->color().a, 0.3f);
  // The bar leaves its place over the snail, one way and the other.
  float least = 1e9f, most = -1e9f;
  for (int i = 0; i < 12; ++i) {
    game.Step();
    const Vector3 shaken = bar->transform().position();
    least = std::min(least, shaken.x);
    most = std::max(most, shaken.x);
  }
  EXPECT_GT(most - least, 8);
  game.Step(30);
  EXPECT_EQ(feedback.missShowing(), 0);
  EXPECT_EQ(game.world().Find("MissFlash"), nullptr);

  ASSERT_TRUE(StepUntilFrameIn(136, 144));
  TapButton();
  game.Step();
  EXPECT_EQ(loop(), 1);
  EXPECT_EQ(feedback.missShowing(), 0);
}

// The ending says "WELL DONE!" between the finish and the home screen.
TEST_F(Tutorial, TheEndingSaysWellDoneBeforeHome) {
  PlayUntilLoop(kLoops);
  ASSERT_TRUE(game.StepUntil([&] { return script().EndSequenceStarted; }, 60 * 5));
  game.Step(30);
  GameObject* word = game.world().Find("WellDoneText");
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(word->GetComponent<TextLabel>()->text(), "WELL DONE!");
  EXPECT_EQ(menu.screen(), kTutorialScreen);
  ASSERT_TRUE(menu.ReachScreen(kHomeScreen, 60 * 5));
}

TEST_F(Tutorial, AClickLoopHoldsItsPictureUntilATap) {
  PlayUntilLoop(3);
  game.Step(120);
  EXPECT_EQ(loop(), 3);
  EXPECT_EQ(frame(), 240u);
  TapButton();
  game.Step(2);
  EXPECT_EQ(loop(), 4);
}

TEST_F(Tutorial, HoldingPassesTheChargeLoopOnlyAfterAFullCharge) {
  PlayUntilLoop(7);
  // A short hold: charging, but not full.
  Press(ButtonAt());
  game.Step(12);
  Release(ButtonAt());
  game.Step(30);
  EXPECT_EQ(loop(), 7);
  EXPECT_FALSE(script().isCharged);
  EXPECT_TRUE(game.log().Has("charging"));
  // Held on: the full charge comes and the loop is passed.
  Press(ButtonAt());
  ASSERT_TRUE(game.StepUntil([&] { return loop() == 8; }, 60 * 2));
  EXPECT_TRUE(script().isCharged);
  EXPECT_TRUE(game.log().Has("charge complete"));
  Release(ButtonAt());
  PassLoop();
  EXPECT_TRUE(script().isCharged) << "never cleared once set";
}

TEST_F(Tutorial, TheHideLoopPassesOnlyAfterLettingGoLongEnough) {
  PlayUntilLoop(13);
  game.Step(50);  // let go for under the 1.5 s a hide takes
  EXPECT_EQ(loop(), 13);
  TapButton();  // a press clears the hide and the count starts again at the release
  EXPECT_FALSE(script().isHidden);
  const double released = game.engine().clock().time;
  game.Step(60);
  EXPECT_EQ(loop(), 13);
  ASSERT_TRUE(game.StepUntil([&] { return loop() == 14; }, 60 * 3));
  EXPECT_GE(game.engine().clock().time - released, 1.45);
  EXPECT_TRUE(game.log().Has("isHiding is True"));
}

TEST_F(Tutorial, TheBonusesAreGrabbedByTouchingThemAndOnlyThem) {
  PlayUntilLoop(22);
  ASSERT_TRUE(game.StepUntil([&] { return frame() >= 630; }, 60 * 3));
  menu.Tap({5, 5}, kFinger);  // the grass in a corner
  game.Step(2);
  EXPECT_EQ(loop(), 22);
  menu.Tap(BonusAt(0), kFinger);
  game.Step(2);
  EXPECT_EQ(loop(), 23);
  ASSERT_TRUE(game.StepUntil([&] { return game.world().Find("Bonus1"); }, 60));
  menu.Tap(BonusAt(1), kFinger);
  game.Step(2);
  EXPECT_EQ(loop(), kLoops);
}

TEST_F(Tutorial, BackBeforeTheEndingGoesHomeWithTheFlagUnset) {
  PlayUntilLoop(5);
  menu.PressKey(Key::Escape);
  EXPECT_EQ(menu.screen(), kHomeScreen);
  EXPECT_FALSE(PrefsManager::GetTutorialPassed());
  game.Step();
  EXPECT_NE(menu.Find("PlayButton"), nullptr);
}

// Past loop 23 there is no loop to read or to jump back into: touches change nothing, the clip
// plays on to its end instead of repeating 711 … 715, and the ending runs once.
TEST_F(Tutorial, TouchesAfterTheLastLoopDoNothingWrong) {
  script().logFrames = true;
  PlayUntilLoop(kLoops);
  ASSERT_LT(frame(), 703u) << "the last loop was passed before the ending";
  game.log().Clear();
  for (int i = 0; i < 6; ++i) {
    TapButton();
    if (game.world().Find("Bonus1")) menu.Tap(BonusAt(1), kFinger);
    game.Step(6);
  }
  EXPECT_EQ(loop(), kLoops);
  ASSERT_TRUE(game.StepUntil([&] { return script().EndSequenceStarted; }, 60 * 2));
  game.Step(40);
  EXPECT_EQ(frame(), script().MyAnim->frameCount()) << "the clip stands on its last frame";
  EXPECT_FALSE(game.log().HasPart("starting again from frame"));
  EXPECT_FALSE(game.log().HasPart("passed condition"));
  ASSERT_TRUE(menu.ReachScreen(kHomeScreen, 60 * 3));
  EXPECT_EQ(game.log().Count("commencing ending sequence"), 1);
}

}  // namespace
}  // namespace snail::test
