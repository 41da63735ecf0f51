// A fresh install from the splash screen to the home screen, the play buttons gated on the
// tutorial, and the home screen's buttons pressed by touching their places.
#include <gtest/gtest.h>

#include "art/screens/MenuArt.h"
#include "audio/AudioManager.h"
#include "common/ScreenNumber.h"
#include "platform/anim/Clip.h"
#include "platform/render/Display.h"
#include "platform/render/Slider.h"
#include "platform/render/Sprite.h"
#include "profiles/PrefsManager.h"
#include "support/screens/ScreenFlow.h"

namespace snail::test {
namespace {

// Each case puts the game on a screen, steps frames, and then compares what the screen shows,
// found by object name, with the stored preferences, the live audio volumes or the current screen
// number. Preferences a case depends on are written before the home screen loads, so that it opens
// with them. Most presses go through the Tap inherited from ScreenFlow; where holding matters,
// finger down and finger up are queued apart, with the same finger number and place, and frames
// are stepped after each.
class MenuFlow : public ScreenFlow {};

// Gives -1 when the slider object or its Slider component is missing. The volumes expected here
// run from 0 to 1, so a lost slider fails the comparison instead of crashing the test.
float SliderOf(MenuDriver& menu, const char* button) {
  GameObject* object = menu.Find(std::string(button) + "Slider");
  return object && object->GetComponent<Slider>() ? object->GetComponent<Slider>()->value() : -1;
}

TEST_F(MenuFlow, AFreshInstallPlaysTheIntroThenOpensHomeAtFullVolumeWithOnlyPlayShown) {
  game.screens().LoadNow(kSplashScreen);
  EXPECT_TRUE(game.log().Has("screen 0 Splash"));
  game.Step(100);
  EXPECT_EQ(screen(), kSplashScreen) << "the intro clip is still playing";
  ASSERT_TRUE(ReachScreen(kHomeScreen, 120));
  EXPECT_TRUE(game.log().Has("screen 1 Home"));
  game.Step();

  EXPECT_FLOAT_EQ(PrefsManager::GetMusicVolume(), 1);
  EXPECT_FLOAT_EQ(PrefsManager::GetSFXVolume(), 1);
  ASSERT_NE(AudioManager::Instance(), nullptr);
  EXPECT_FLOAT_EQ(AudioManager::Instance()->MusicVolume, 1);
  EXPECT_FLOAT_EQ(AudioManager::Instance()->SFXVolume, 1);
  EXPECT_FLOAT_EQ(SliderOf(*this, "MusicButton"), 1);
  EXPECT_FLOAT_EQ(SliderOf(*this, "EffectsButton"), 1);

  EXPECT_NE(Find("PlayButton"), nullptr);
  EXPECT_EQ(Find("Button1P"), nullptr);
  EXPECT_EQ(Find("Button2P"), nullptr);
  EXPECT_EQ(Find("ButtonTwoPhones"), nullptr);
  Tap("PlayButton");
  EXPECT_EQ(screen(), kTutorialScreen);

  // The tutorial opens on its tap button; playing it through is the tutorial's own test.
  game.Step();
  // Opening the tutorial must not count as passing it, or the one and two player buttons would
  // unlock too early.
  EXPECT_NE(Find("TutorialButton"), nullptr);
  EXPECT_FALSE(PrefsManager::GetTutorialPassed());
}

TEST_F(MenuFlow, OnceTheTutorialIsPassedHomeOffersOneAndTwoPlayersAndSetsThePath) {
  PrefsManager::FirstRun();
  PrefsManager::SetTutorialPassed(true);
  game.screens().LoadNow(kHomeScreen);
  game.Step();
  EXPECT_EQ(Find("PlayButton"), nullptr);
  ASSERT_NE(Find("Button2P"), nullptr);

  // One player goes first so that is1p is true before Button2P is tapped; the later false then
  // proves that the button's path cleared it, not that it was never set.
  Tap("Button1P");
  EXPECT_EQ(screen(), kVersus1PScreen);
  EXPECT_TRUE(Persistent::is1p);
  PressKey(Key::Escape);
  EXPECT_EQ(screen(), kHomeScreen);
  game.Step();
  Tap("Button2P");
  EXPECT_EQ(screen(), kVersus2PScreen);
  EXPECT_FALSE(Persistent::is1p);
}

TEST_F(MenuFlow, TheVolumeButtonsStepTheVolumesAndStoreThem) {
  PrefsManager::FirstRun();
  PrefsManager::SetMusicVolume(0.5f);
  PrefsManager::SetSFXVolume(0.3f);
  game.screens().LoadNow(kHomeScreen);
  // From 0.5 the music goes 0.3352, 0.1704, 0.0056; another whole step would fall below zero, so
  // the fourth tap lands on 0 and the fifth wraps to 1.
  game.Step();
  // Music: 0.1648 down at a time, then 0, then back to full. Effects: off, then on.
  const float music[] = {0.5f - 0.1648f, 0.5f - 2 * 0.1648f, 0.5f - 3 * 0.1648f, 0, 1};
  for (float expected : music) {
    Tap("MusicButton");
    EXPECT_NEAR(AudioManager::Instance()->MusicVolume, expected, 1e-5f);
    EXPECT_NEAR(PrefsManager::GetMusicVolume(), expected, 1e-5f);
    EXPECT_NEAR(SliderOf(*this, "MusicButton"), expected, 1e-5f);
  }
  // The effects start at 0.3, so the first tap shows that a partial volume goes straight to 0
  // rather than down a step.
  for (float expected : {0.0f, 1.0f}) {
    Tap("EffectsButton");
    EXPECT_FLOAT_EQ(PrefsManager::GetSFXVolume(), expected);
    EXPECT_FLOAT_EQ(SliderOf(*this, "EffectsButton"), expected);
  }
}

TEST_F(MenuFlow, HomesCornerPiecesFollowTheWindowWhenItChangesShape) {
  game.screens().LoadNow(kHomeScreen);
  game.Step(60);
  Display::Current().SetSize(1024, 768);  // 16:9 → 4:3: the view is 960 units wide
  game.Step();
  // Half of 960 is 480, and each button keeps 70 units from its edge, giving x = 410 and -410.
  // Left at the 16:9 place, 640 - 70 = 570, the effects button would lie outside the new view.
  EXPECT_FLOAT_EQ(Find("EffectsButton")->transform().position().x, 480 - 70);
  EXPECT_FLOAT_EQ(Find("MusicButton")->transform().position().x, -480 + 70);
  const Vector2 effects = PlaceOf("EffectsButton");
  // In pixels the button is near (410 + 480) * 1024 / 960 = 949, inside both bounds.
  EXPECT_GT(effects.x, 900);
  EXPECT_LT(effects.x, 1024) << "still on the screen";
}

TEST_F(MenuFlow, HoldingTheTrackSpeedsItUpAndLettingGoSlowsItToRest) {
  game.screens().LoadNow(kHomeScreen);
  game.Step();
  GameObject* lane = Find("TrackLane");
  ASSERT_NE(lane, nullptr);
  const float start = lane->transform().position().x;
  const Vector2 track = PlaceOf("HomeSnail");
  input().QueueEvent(InputEvent::FingerDown(1, track));
  game.Step(60);
  const float held = lane->transform().position().x;
  EXPECT_LT(held, start - 20) << "the track scrolls to the left while held";
  // The sequence name ends in a space, and the comparison is exact, so the space must stay.
  EXPECT_EQ(Find("HomeSnail")->GetComponent<Clip>()->currentSequence().name, "forward ") << "the snail slides";
  input().QueueEvent(InputEvent::FingerUp(1, track));
  game.Step(60 * 5);
  const float rest = lane->transform().position().x;
  game.Step(30);
  // Two readings 30 frames apart must agree exactly; the resting place itself is not fixed by the
  // test.
  EXPECT_FLOAT_EQ(lane->transform().position().x, rest) << "it comes to rest after it is let go";
  EXPECT_EQ(Find("HomeSnail")->GetComponent<Clip>()->currentSequence().name, "idle");
}

// The round buttons sit lower and darker while a finger is on them, as the candy buttons do; the
// overlay's button keeps that look across the screen load its press makes, in the new screen's form.
TEST_F(MenuFlow, TheRoundButtonsLookPressedWhileAFingerIsOnThem) {
  PrefsManager::FirstRun();
  game.screens().LoadNow(kHomeScreen);
  game.Step();
  Sprite& music = *Find("MusicButton")->GetComponent<Sprite>();
  const Vector2 at = PlaceOf("MusicButton");
  input().QueueEvent(InputEvent::FingerDown(3, at));
  game.Step();
  EXPECT_EQ(music.picture(), MenuArt::MusicButton(true));
  game.Step(10);
  EXPECT_EQ(music.picture(), MenuArt::MusicButton(true)) << "held";
  input().QueueEvent(InputEvent::FingerUp(3, at));
  game.Step();
  EXPECT_EQ(music.picture(), MenuArt::MusicButton());

  game.screens().LoadNow(kVersus2PScreen);
  game.Step();
  // This reference is taken before the screen load and read after it, which works only while the
  // button's object outlives the versus screen.
  Sprite& back = *Find("BackButton")->GetComponent<Sprite>();
  const Vector2 backAt = PlaceOf("BackButton");
  input().QueueEvent(InputEvent::FingerDown(4, backAt));
  // No finger up is queued yet, so reaching home here shows that the back button acts on touch,
  // not on release.
  game.Step(2);
  ASSERT_EQ(screen(), kHomeScreen);
  EXPECT_EQ(back.picture(), MenuArt::RoundQuitButton(true)) << "still held, now the quit button";
  input().QueueEvent(InputEvent::FingerUp(4, backAt));
  game.Step();
  EXPECT_EQ(back.picture(), MenuArt::RoundQuitButton());
  // The button now means quit, so letting go of the finger that pressed back must not end the
  // game.
  EXPECT_FALSE(game.screens().quitRequested()) << "a press, not a second one";
}

}  // namespace
}  // namespace snail::test
