// The splash screen's hand-over to the home screen.
#include "screens/SplashScreen.h"

#include "common/ScreenNumber.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "profiles/PrefsManager.h"

namespace snail {

void SplashScreen::Start() { PrefsManager::FirstRun(); }

void SplashScreen::Update() {
  // A missing clip counts as one that has finished: the player is never stuck on the splash.
  if (!IntroMovieClip || !IntroMovieClip->isPlaying()) Screens::Load(kHomeScreen);
}

}  // namespace snail
