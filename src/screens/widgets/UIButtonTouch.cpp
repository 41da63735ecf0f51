// The self-watching buttons: volume steps, back, tutorial and one-player play.
#include "screens/widgets/UIButtonTouch.h"

#include <algorithm>
#include <string>

#include "audio/AudioManager.h"
#include "common/ScreenNumber.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Slider.h"
#include "platform/render/Sprite.h"
#include "platform/text/NumberFormat.h"
#include "profiles/PrefsManager.h"
#include "screens/widgets/Persistent.h"

namespace snail {

// Turns touches that begin inside a circle collider into one action chosen by ButtonType. Awake
// finds the slider and the collider, then starts CheckTouch, which polls the input once a frame
// and passes each hit to DetectInteraction; on a development host a mouse click reaches the same
// method. The volume kinds go on to DecrementVolume, which takes the present level from the audio
// manager, so the slider only mirrors the value and is never read back.
void UIButtonTouch::Awake() {
  mySlider = GetComponent<Slider>();
  if (!mySlider) mySlider = GetComponentInChildren<Slider>(true);
  if (mySlider) InitVolumes();
  MyCollider = GetComponent<CircleCollider2D>();
  StartCoroutine(CheckTouch());
}

void UIButtonTouch::InitVolumes() {
  if (!mySlider) return;
  mySlider->SetValue(ButtonType == kMusicVolume ? PrefsManager::GetMusicVolume() : PrefsManager::GetSFXVolume());
}

Routine UIButtonTouch::CheckTouch() {
  for (;;) {
    // First wait: a screen built at the end of a frame must not take that frame's touches, which
    // belonged to the screen before it.
    co_await wait::frame();
    Camera* cam = Camera::main();
    // Going round again leads back to the frame wait, so a missing camera or collider costs one
    // check a frame and the button works as soon as both are there.
    if (!cam || !MyCollider) continue;
    for (int i = 0; i < Input::touchCount(); ++i) {
      const Touch touch = Input::GetTouch(i);
      // A finger that stays down is counted once, so holding the button does not run the volume
      // through its steps.
      if (touch.phase != TouchPhase::Began) continue;
      const Vector3 world = cam->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
      if (MyCollider->OverlapPoint({world.x, world.y})) DetectInteraction();
    }
  }
}

void UIButtonTouch::OnMouseDown() {
  if (Engine::Current().devHost()) DetectInteraction();
}

void UIButtonTouch::DetectInteraction() {
  AudioManager* audio = AudioManager::Instance();
  switch (ButtonType) {
    case kMusicVolume:
      DecrementVolume(VolumeType::Music, DecrementInterval);
      break;
    case kEffectsVolume:
      DecrementVolume(VolumeType::SFX, 1.0f);
      break;
    case kBack:
      Persistent::Back();
      break;
    case kTutorial:
      if (audio) audio->PlaySound(SoundPlayer::SoundName::ButtonClick);
      Screens::Load(kTutorialScreen);
      break;
    case kOnePlayer:
      if (auto* sprite = GetComponent<Sprite>(); sprite && AltSprite) sprite->SetPicture(AltSprite);
      if (audio) audio->PlaySound(SoundPlayer::SoundName::ButtonClick);
      Screens::Load(kVersus1PScreen);
      break;
    default:
      break;
  }
}

void UIButtonTouch::DecrementVolume(VolumeType myVolumeType, float Interval) {
  AudioManager* audio = AudioManager::Instance();
  if (!audio) {
    Log::Info("No audio manager: the volume stays");
    return;
  }
  const float present = myVolumeType == VolumeType::Music ? audio->MusicVolume : audio->SFXVolume;
  // The clamp lands on exactly 0, which the next press tests for to wrap round to full. Music from
  // 1 goes 0.8352, 0.6704, 0.5056, 0.3408, 0.176, 0.0112, 0 and then 1 again; effects, with a step
  // of 1, switch between 1 and 0.
  const float next = present == 0.0f ? 1.0f : std::max(0.0f, present - Interval);
  if (mySlider) mySlider->SetValue(next);
  Log::Info(numfmt::Shortest(next));
  if (myVolumeType == VolumeType::Music)
    audio->SetMusicVolume(next);
  else
    audio->SetSFXVolume(next);
}

}  // namespace snail
