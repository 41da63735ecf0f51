// The game's sound effects, fired as one-shots.
#include "audio/SoundPlayer.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace snail {

// Fires effects on the source that Awake finds on this object. Named sounds and actions go through
// PlayClip by enum number, the others through PlayRandom, and both read Volume as they fire.
void SoundPlayer::Awake() { MyAudioSource = GetComponent<AudioSource>(); }

void SoundPlayer::PlaySound(SoundName SoundToPlay) {
  PlayClip(SoundClips, static_cast<std::size_t>(SoundToPlay), "sound");
}

void SoundPlayer::PlayAction(ActionSound action) { PlayClip(ActionClips, static_cast<std::size_t>(action), "action"); }

void SoundPlayer::PlayClip(const std::vector<AudioClipPtr>& clips, std::size_t index, const char* kind) {
  // One upper bound is enough: a negative enum value turns into a huge size_t and fails here too.
  if (index >= clips.size() || !clips[index]) {
    Log::Error(std::string("The sound player has no clip for ") + kind + " " + std::to_string(index));
    return;
  }
  if (AudioSource* source = MyAudioSource.get()) source->PlayOneShot(clips[index], Volume);
}

void SoundPlayer::Fart() { PlayRandom(FartSounds); }

void SoundPlayer::Sneeze() { PlayRandom(SneezeSounds); }

void SoundPlayer::PlayRandom(const std::vector<AudioClipPtr>& variants) {
  // An empty list leaves no valid index to draw, so this must come before Range.
  if (variants.empty()) return;
  const int index = Random::Range(0, static_cast<int>(variants.size()));
  if (AudioSource* source = MyAudioSource.get()) source->PlayOneShot(variants[static_cast<std::size_t>(index)], Volume);
}

}  // namespace snail
