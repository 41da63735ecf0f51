// The audio manager's object as the screen layouts build it.
#include "audio/AudioManagerLayout.h"

#include "platform/core/Engine.h"

namespace snail {

// Builds the object tree first and wires the references last, when both players and all three
// sources exist. The clips come from the given sound set.
AudioManager& CreateAudioManager(const SoundSet& sounds, Transform* parent) {
  GameObject& root = CreateGameObject("AudioManager", parent);
  root.AddComponent<AudioSource>();
  AudioManager& manager = root.AddComponent<AudioManager>();
  MusicPlayer& music = root.AddComponent<MusicPlayer>();
  SoundPlayer& sound = root.AddComponent<SoundPlayer>();

  AudioSource& main = CreateGameObject("Music", &root.transform()).AddComponent<AudioSource>();
  main.SetLoop(true);
  AudioSource& layer = CreateGameObject("MusicLayer", &root.transform()).AddComponent<AudioSource>();
  layer.SetLoop(true);
  // The fade-in starts from the volume it finds, so this 0 lets the layer rise from silence.
  layer.SetVolume(0.0f);

  music.MyAudioSource = &main;
  music.SecondAudioSource = &layer;
  music.MusicTracksAudioClips = sounds.music;
  // Order matters: PlayClip indexes by enum number, so entry 3 must be the DotPickup clip.
  sound.SoundClips = sounds.effects;
  sound.ActionClips = sounds.actions;
  sound.FartSounds = sounds.farts;
  sound.SneezeSounds = sounds.sneezes;
  manager.MyMusicPlayer = &music;
  manager.MySoundPlayer = &sound;
  return manager;
}

}  // namespace snail
