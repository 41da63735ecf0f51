// The game's sound effects, fired as one-shots.
#include "audio/SoundPlayer.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace snail {

// Picks a clip, by number or at random, and fires it at the current Volume through the source that
// Awake finds on the same object. Without a source, a call ends quietly.
void SoundPlayer::Awake() { MyAudioSource = GetComponent<AudioSource>(); }

void SoundPlayer::PlaySound(SoundName SoundToPlay) {
  const auto index = static_cast<std::size_t>(SoundToPlay);
  // The cast turns a negative value into a huge index, so this one test covers both ends of the
  // list.
  if (index >= SoundClips.size() || !SoundClips[index]) {
    Log::Error("The sound player has no clip for sound " + std::to_string(static_cast<int>(SoundToPlay)));
    return;
  }
  if (AudioSource* source = MyAudioSource.get()) source->PlayOneShot(SoundClips[index], Volume);
}

void SoundPlayer::Fart() { PlayRandom(FartSounds); }

void SoundPlayer::Sneeze() { PlayRandom(SneezeSounds); }

void SoundPlayer::PlayRandom(const std::vector<AudioClipPtr>& variants) {
  // Must come before the pick, since an empty list has no index to give.
  if (variants.empty()) return;
  const int index = Random::Range(0, static_cast<int>(variants.size()));
  if (AudioSource* source = MyAudioSource.get()) source->PlayOneShot(variants[static_cast<std::size_t>(index)], Volume);
}

}  // namespace snail
