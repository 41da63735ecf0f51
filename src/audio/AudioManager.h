// The one object all music and sound effects go through; it survives every screen load.
#pragma once

#include "audio/MusicPlayer.h"
#include "audio/SoundPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Statics.h"

namespace snail {

// One live instance: the first manager created registers itself and is kept across screen loads;
// a copy that a later screen brings along destroys its own object (with its players and sources)
// at the end of that frame, so the music plays on without a break.
class AudioManager : public Behaviour<AudioManager> {
 public:
  // The live manager; null until the first one is created (and after it is gone).
  static AudioManager* Instance() { return instance.get(); }
  // No manager registered, as in a fresh program (a new game in the same process).
  static void ResetStatics() { instance.reset(); }
  static inline const bool registered_ = Statics::Register("AudioManager", ResetStatics);

  // --- layout ---
  Ref<SoundPlayer> MySoundPlayer;
  Ref<MusicPlayer> MyMusicPlayer;

  // The volumes in force, 0 … 1 when they come from the settings store.
  float SFXVolume = 0.0f;
  float MusicVolume = 0.0f;

  // The single-instance rule, then the stored volumes.
  void Awake() override;

  void PlaySound(SoundPlayer::SoundName SoundToPlay);
  void PlayMusic(MusicPlayer::MusicTrack MusicTrackToPlay);
  void AddMusic(MusicPlayer::MusicTrack MusicTrackToPlay);
  // Fade the layer in or out over 2 seconds, as routines of this object, so a fade that one screen
  // starts finishes after the next has loaded. A fade in and a fade out may overlap: the one that
  // ends last leaves its value.
  void FadeInSecondAudioSource();
  void FadeOutSecondAudioSource();

  // Reads both volumes from the settings store and applies them (not to the layer's source).
  void LoadVolumes();
  // Set, store and apply one volume. The store keeps only values in 0 … 1 (it logs the others);
  // the value is applied either way.
  void SetSFXVolume(float _SFX_Volume);      // then plays VolumeChange, heard at the new volume
  void SetMusicVolume(float _Music_Volume);  // the layer's volume becomes its own × the new one

  void PlayAction(SoundPlayer::ActionSound action);
  void Fart();
  void Sneeze();

  // Registers this manager if none is, destroys this object if another is; marks it to survive.
  void CheckSingleton();

 private:
  static constexpr float kFadeTime = 2.0f;  // seconds
  // A handle, so it reads as empty once the manager is gone (at the end of a test's engine).
  // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): a named static, reset by ResetStatics
  static inline Ref<AudioManager> instance;
};

}  // namespace snail
