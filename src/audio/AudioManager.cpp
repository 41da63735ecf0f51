// The one object all music and sound effects go through.
#include "audio/AudioManager.h"

#include "platform/core/Engine.h"
#include "profiles/PrefsManager.h"

namespace snail {

// Keeps one live manager and passes volume, music and effect requests on to its two players. Awake
// registers the instance first, then loads the stored volumes. SFXVolume is copied into the sound
// player, which scales each shot by its own copy, while the fade routines in MusicPlayer read
// MusicVolume back through Instance(). Calls made while a player is missing do nothing audible.
void AudioManager::Awake() {
  CheckSingleton();
  LoadVolumes();
}

void AudioManager::CheckSingleton() {
  // The handle reads as empty once the old manager is gone, so the next one to wake can take its
  // place.
  if (!instance)
    instance = this;
  else if (&instance->gameObject() != &gameObject())
    Destroy(gameObject());
  DontDestroyOnLoad(gameObject());
}

void AudioManager::LoadVolumes() {
  SFXVolume = PrefsManager::GetSFXVolume();
  if (SoundPlayer* sound = MySoundPlayer.get()) sound->Volume = SFXVolume;
  MusicVolume = PrefsManager::GetMusicVolume();
  if (MusicPlayer* music = MyMusicPlayer.get())
    if (AudioSource* main = music->MyAudioSource.get()) main->SetVolume(MusicVolume);
}

void AudioManager::SetSFXVolume(float _SFX_Volume) {
  SFXVolume = _SFX_Volume;
  PrefsManager::SetSFXVolume(_SFX_Volume);
  // Must come before PlaySound: the player reads Volume at the moment it fires.
  if (SoundPlayer* sound = MySoundPlayer.get()) sound->Volume = SFXVolume;
  PlaySound(SoundPlayer::SoundName::VolumeChange);
}

void AudioManager::SetMusicVolume(float _Music_Volume) {
  MusicVolume = _Music_Volume;
  PrefsManager::SetMusicVolume(_Music_Volume);
  MusicPlayer* music = MyMusicPlayer.get();
  // Without a music player the new volume is still kept and stored, ready for the next
  // LoadVolumes.
  if (!music) return;
  if (AudioSource* main = music->MyAudioSource.get()) main->SetVolume(_Music_Volume);
  // The layer's volume already holds the old music volume and any fade: scale what it holds.
  if (AudioSource* second = music->SecondAudioSource.get()) second->SetVolume(_Music_Volume * second->volume());
}

void AudioManager::PlaySound(SoundPlayer::SoundName SoundToPlay) {
  if (SoundPlayer* sound = MySoundPlayer.get()) sound->PlaySound(SoundToPlay);
}

void AudioManager::PlayMusic(MusicPlayer::MusicTrack MusicTrackToPlay) {
  if (MusicPlayer* music = MyMusicPlayer.get()) music->PlayMusic(MusicTrackToPlay);
}

void AudioManager::AddMusic(MusicPlayer::MusicTrack MusicTrackToPlay) {
  if (MusicPlayer* music = MyMusicPlayer.get()) music->AddMusic(MusicTrackToPlay);
}

void AudioManager::FadeInSecondAudioSource() {
  if (MusicPlayer* music = MyMusicPlayer.get()) StartCoroutine(music->FadeinSecondAudioSource(kFadeTime));
}

void AudioManager::FadeOutSecondAudioSource() {
  if (MusicPlayer* music = MyMusicPlayer.get()) StartCoroutine(music->FadeoutSecondAudioSource(kFadeTime));
}

void AudioManager::PlayAction(SoundPlayer::ActionSound action) {
  if (SoundPlayer* sound = MySoundPlayer.get()) sound->PlayAction(action);
}

void AudioManager::Fart() {
  if (SoundPlayer* sound = MySoundPlayer.get()) sound->Fart();
}

void AudioManager::Sneeze() {
  if (SoundPlayer* sound = MySoundPlayer.get()) sound->Sneeze();
}

}  // namespace snail
