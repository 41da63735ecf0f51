// Back navigation: one step back through the screens, by the overlay's button or the back key.
#include "screens/widgets/Persistent.h"

#include "audio/AudioManager.h"
#include "common/ScreenNumber.h"
#include "online/RoomSession.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "profiles/SelectedProfiles.h"
#include "screens/widgets/ScreenCanvas.h"

namespace snail {

void Persistent::Awake() {
  CheckSingleton();
  myCanvas = GetComponent<ScreenCanvas>();
}

void Persistent::CheckSingleton() {
  // The newer copy goes; the engine gives an object queued for destruction no more calls, so the
  // copy's back key cannot step back a second time in its last frame.
  if (FindObjectsOfType<Persistent>(true).size() > 1 && live_ && live_.get() != this) {
    Destroy(gameObject());
  } else {
    live_ = this;
    instance = this;
  }
  DontDestroyOnLoad(gameObject());
}

void Persistent::OnEnable() {
  subscribed_ = true;
  if (listening_) return;
  listening_ = true;
  Engine::Current().screens().AddLoadedListener(this, [this](int screen) {
    if (subscribed_) OnScreenLoaded(screen);
  });
}

void Persistent::OnDisable() { subscribed_ = false; }

void Persistent::OnScreenLoaded(int screen) {
  if (!BackButtonDrawer) return;
  BackButtonDrawer->SetPicture(screen == kHomeScreen ? QuitButtonSprite : BackButtonSprite);
  if (screen == kWinScreen) BackButtonDrawer->SetPicture(nullptr);
}

void Persistent::Update() {
  if (myCanvas && !myCanvas->camera) myCanvas->camera = Camera::main();
  // On the key going down only: a held key must not walk back through several screens.
  if (Input::GetKeyDown(Key::Escape)) Back();
}

int Persistent::VersusScreen() {
  if (isRoom) return kRoomVersusScreen;
  return is1p ? kVersus1PScreen : kVersus2PScreen;
}

void Persistent::Back() {
  // Detail of every press: the screen it leads to is the event.
  Log::Debug(std::string("is1p? ") + (is1p ? "True" : "False"));
  const int screen = Screens::ActiveNumber();
  if (screen == kWinScreen) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundPlayer::SoundName::ButtonClick);
  switch (screen) {
    case kNewProfileScreen:
      // Nothing was created: as with the screen's own back button, the versus screen keeps the
      // side's profile rather than putting the last of the list there.
      SelectedProfiles::CurrentlyCreatingProfile = false;
      Screens::Load(VersusScreen());
      break;
    case kRoomScreen:
    case kRoomVersusScreen:
      Engine::Current().System<RoomSession>().Leave();
      Screens::Load(kHomeScreen);
      break;
    case kRaceScreen:
      Screens::Load(is1p ? kVersus1PScreen : kVersus2PScreen);
      break;
    case kVersus1PScreen:
    case kTutorialScreen:
    case kVersus2PScreen:
      Screens::Load(kHomeScreen);
      break;
    case kHomeScreen:
      Screens::Quit();
      break;
    default:
      break;  // the splash screen has nowhere to go back to
  }
}

}  // namespace snail
