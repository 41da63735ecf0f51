// The splash screen's hand-over to the home screen.
#include "screens/splash/SplashScreen.h"

#include "audio/AudioManager.h"
#include "common/ScreenNumber.h"
#include "online/RoomInvite.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "profiles/PrefsManager.h"

namespace snail {

void SplashScreen::Start() {
  PrefsManager::FirstRun();
  // A manager made before the first-run step read the volumes of a store that had none.
  if (AudioManager* audio = AudioManager::Instance()) audio->LoadVolumes();
}

void SplashScreen::Update() {
  // A missing clip counts as one that has finished: the player is never stuck on the splash.
  if (!IntroMovieClip || !IntroMovieClip->isPlaying())
    // A page opened from a friend's invitation goes straight into their room.
    Screens::Load(Engine::Current().System<RoomInvite>().invitedCode() ? kRoomScreen : kHomeScreen);
}

}  // namespace snail
