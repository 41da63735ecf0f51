// The game's sound effects: every one fired as a one-shot on one source, so they overlap freely.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace snail {

class SoundPlayer : public Behaviour<SoundPlayer> {
 public:
  enum class SoundName : std::int32_t {
    ButtonClick = 0,
    TriangleClick = 1,
    FailedClick = 2,
    DotPickup = 3,
    VolumeChange = 4,
    WheelHit = 5,
  };

  // The little sounds of the lane actions, quieter than the others.
  enum class ActionSound : std::int32_t {
    Tap = 0,         // a tap button pressed
    Charge = 1,      // the hold starts charging
    Release = 2,     // let go after charging
    SuperPush = 3,   // the full charge bursts out
    Hide = 4,        // into the shell
    FalconDive = 5,  // the falcon strikes the snail
    BarrierHit = 6,  // the snail runs into a barrier
  };

  // --- layout ---
  std::vector<AudioClipPtr> SoundClips;    // one per SoundName, by its number
  std::vector<AudioClipPtr> ActionClips;   // one per ActionSound, by its number
  std::vector<AudioClipPtr> FartSounds;    // variants; may be empty
  std::vector<AudioClipPtr> SneezeSounds;  // variants; may be empty

  // The source on this object, found when the player is created.
  Ref<AudioSource> MyAudioSource;
  // The volume scale of every one-shot: the manager keeps it equal to its effects volume.
  float Volume = 1.0f;

  void Awake() override;

  // Fires the effect once over whatever is sounding.
  void PlaySound(SoundName SoundToPlay);
  void PlayAction(ActionSound action);
  // Fire a variant picked at random (the engine's Random); silent when there are none.
  void Fart();
  void Sneeze();

 private:
  void PlayRandom(const std::vector<AudioClipPtr>& variants);
  void PlayClip(const std::vector<AudioClipPtr>& clips, std::size_t index, const char* kind);
};

}  // namespace snail
