// Every sound of the game, synthesised from code: the clip set the layouts give the audio manager.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/EngineSystem.h"

namespace snail {

class Engine;

struct SoundSet {
  std::vector<AudioClipPtr> music;    // by MusicPlayer::MusicTrack: Opening, VS, NewUser, Running, Winning
  std::vector<AudioClipPtr> effects;  // by SoundPlayer::SoundName: ButtonClick … WheelHit
  std::vector<AudioClipPtr> actions;  // by SoundPlayer::ActionSound: Tap … BarrierHit, quieter
  std::vector<AudioClipPtr> farts;    // the variants Fart() picks from
  std::vector<AudioClipPtr> sneezes;  // the variants Sneeze() picks from
};

// An engine system, made on first use. Making it costs next to nothing: each clip knows its name
// and length at once and synthesises its samples the first time they are asked for (when a
// backend uploads it), so a headless run never pays for sound. Music is 44.1 kHz 16-bit stereo
// and loops seamlessly; effects are 44.1 kHz 16-bit mono. The music's level sits 6 dB under the
// effects'; VS and NewUser share one gain so the two together stay below full scale.
class SoundBank : public EngineSystem {
 public:
  explicit SoundBank(Engine& engine);

  // The running engine's sounds: `SoundBank::Sounds().music[MusicPlayer::VS]`.
  static const SoundSet& Sounds();

  const SoundSet& sounds() const { return sounds_; }
  // Synthesises every clip that has not been yet, on the calling thread (for tests and tools that
  // read the samples; the game lets its sound device ask for each clip when it first plays).
  void RenderAll() const;

 private:
  SoundSet sounds_;
};

}  // namespace snail
