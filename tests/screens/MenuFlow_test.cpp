// A fresh install from the splash screen to the home screen, the play buttons gated on the
// tutorial, and the home screen's buttons pressed by touching their places.
#include <gtest/gtest.h>

#include "audio/AudioManager.h"
#include "common/ScreenNumber.h"
#include "platform/anim/Clip.h"
#include "platform/render/Display.h"
#include "platform/render/Slider.h"
#include "profiles/PrefsManager.h"
#include "support/screens/MenuDriver.h"

namespace snail::test {
namespace {

float SliderOf(MenuDriver& menu, const char* button) {
  GameObject* object = menu.Find(std::string(button) + "Slider");
  return object && object->GetComponent<Slider>() ? object->GetComponent<Slider>()->value() : -1;
}

TEST(MenuFlow, AFreshInstallPlaysTheIntroThenOpensHomeAtFullVolumeWithOnlyPlayShown) {
  HeadlessGame game(MenuGameOptions());
  MenuDriver menu(game);
  game.screens().LoadNow(kSplashScreen);
  EXPECT_TRUE(game.log().Has("screen 0 Splash"));
  game.Step(100);
  EXPECT_EQ(menu.screen(), kSplashScreen) << "the intro clip is still playing";
  ASSERT_TRUE(menu.StepUntilScreen(kHomeScreen, 120));
  EXPECT_TRUE(game.log().Has("screen 1 Home"));
  game.Step();

  EXPECT_FLOAT_EQ(PrefsManager::GetMusicVolume(), 1);
  EXPECT_FLOAT_EQ(PrefsManager::GetSFXVolume(), 1);
  ASSERT_NE(AudioManager::Instance(), nullptr);
  EXPECT_FLOAT_EQ(AudioManager::Instance()->MusicVolume, 1);
  EXPECT_FLOAT_EQ(AudioManager::Instance()->SFXVolume, 1);
  EXPECT_FLOAT_EQ(SliderOf(menu, "MusicButton"), 1);
  EXPECT_FLOAT_EQ(SliderOf(menu, "EffectsButton"), 1);

  EXPECT_NE(menu.Find("PlayButton"), nullptr);
  EXPECT_EQ(menu.Find("Button1P"), nullptr);
  EXPECT_EQ(menu.Find("Button2P"), nullptr);
  menu.Tap("PlayButton");
  EXPECT_EQ(menu.screen(), kTutorialScreen);

  // The tutorial opens on its tap button; playing it through is the tutorial's own test.
  game.Step();
  EXPECT_NE(menu.Find("TutorialButton"), nullptr);
  EXPECT_FALSE(PrefsManager::GetTutorialPassed());
}

TEST(MenuFlow, OnceTheTutorialIsPassedHomeOffersOneAndTwoPlayersAndSetsThePath) {
  HeadlessGame game(MenuGameOptions());
  MenuDriver menu(game);
  PrefsManager::FirstRun();
  PrefsManager::SetTutorialPassed(true);
  game.screens().LoadNow(kHomeScreen);
  game.Step();
  EXPECT_EQ(menu.Find("PlayButton"), nullptr);
  ASSERT_NE(menu.Find("Button2P"), nullptr);

  menu.Tap("Button1P");
  EXPECT_EQ(menu.screen(), kVersus1PScreen);
  EXPECT_TRUE(Persistent::is1p);
  menu.HoldBack();
  EXPECT_EQ(menu.screen(), kHomeScreen);
  game.Step();
  menu.Tap("Button2P");
  EXPECT_EQ(menu.screen(), kVersus2PScreen);
  EXPECT_FALSE(Persistent::is1p);
}

TEST(MenuFlow, TheVolumeButtonsStepTheVolumesAndStoreThem) {
  HeadlessGame game(MenuGameOptions());
  MenuDriver menu(game);
  PrefsManager::FirstRun();
  PrefsManager::SetMusicVolume(0.5f);
  PrefsManager::SetSFXVolume(0.3f);
  game.screens().LoadNow(kHomeScreen);
  game.Step();
  // Music: 0.1648 down at a time, then 0, then back to full. Effects: off, then on.
  const float music[] = {0.5f - 0.1648f, 0.5f - 2 * 0.1648f, 0.5f - 3 * 0.1648f, 0, 1};
  for (float expected : music) {
    menu.Tap("MusicButton");
    EXPECT_NEAR(AudioManager::Instance()->MusicVolume, expected, 1e-5f);
    EXPECT_NEAR(PrefsManager::GetMusicVolume(), expected, 1e-5f);
    EXPECT_NEAR(SliderOf(menu, "MusicButton"), expected, 1e-5f);
  }
  for (float expected : {0.0f, 1.0f}) {
    menu.Tap("EffectsButton");
    EXPECT_FLOAT_EQ(PrefsManager::GetSFXVolume(), expected);
    EXPECT_FLOAT_EQ(SliderOf(menu, "EffectsButton"), expected);
  }
}

TEST(MenuFlow, HomesCornerPiecesFollowTheWindowWhenItChangesShape) {
  HeadlessGame game(MenuGameOptions());
  MenuDriver menu(game);
  game.screens().LoadNow(kHomeScreen);
  game.Step(60);
  Display::Current().SetSize(1024, 768);  // 16:9 → 4:3: the view is 960 units wide
  game.Step();
  EXPECT_FLOAT_EQ(menu.Find("EffectsButton")->transform().position().x, 480 - 70);
  EXPECT_FLOAT_EQ(menu.Find("MusicButton")->transform().position().x, -480 + 70);
  const Vector2 effects = menu.PlaceOf("EffectsButton");
  EXPECT_GT(effects.x, 900);
  EXPECT_LT(effects.x, 1024) << "still on the screen";
}

TEST(MenuFlow, HoldingTheTrackSpeedsItUpAndLettingGoSlowsItToRest) {
  HeadlessGame game(MenuGameOptions());
  MenuDriver menu(game);
  game.screens().LoadNow(kHomeScreen);
  game.Step();
  GameObject* lane = menu.Find("TrackLane");
  ASSERT_NE(lane, nullptr);
  const float start = lane->transform().position().x;
  const Vector2 track = menu.PlaceOf("HomeSnail");
  menu.input().QueueEvent(InputEvent::FingerDown(1, track));
  game.Step(60);
  const float held = lane->transform().position().x;
  EXPECT_LT(held, start - 20) << "the track scrolls to the left while held";
  EXPECT_EQ(menu.Find("HomeSnail")->GetComponent<Clip>()->currentSequence().name, "forward ") << "the snail slides";
  menu.input().QueueEvent(InputEvent::FingerUp(1, track));
  game.Step(60 * 5);
  const float rest = lane->transform().position().x;
  game.Step(30);
  EXPECT_FLOAT_EQ(lane->transform().position().x, rest) << "it comes to rest after it is let go";
  EXPECT_EQ(menu.Find("HomeSnail")->GetComponent<Clip>()->currentSequence().name, "idle");
}

}  // namespace
}  // namespace snail::test
