// A component that plays one clip at a time (music, a loop) and fires one-shots over it.
#pragma once

#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace snail {

class AudioOutput;

// The state here is the truth the game reads; the engine's AudioOutput makes the sound device
// follow it. While the source is enabled on a live object it is registered with the output, which
// advances its position by each frame's elapsed time (seconds of game time) at the start of the
// frame. A source that is not live plays nothing: it is stopped when it stops being live, and
// Play and PlayOneShot on it only log a line.
class AudioSource : public Cloneable<AudioSource> {
 public:
  AudioSource() = default;
  // A copy (Instantiate) takes the settings — clip, volume, loop, playOnAwake — but not the
  // playback: it stands stopped at the start.
  AudioSource(const AudioSource& other);

  // Layout field: start playing the clip when the source first becomes live.
  bool playOnAwake = false;

  const AudioClipPtr& clip() const { return clip_; }
  // A different clip stops the source. The position stays, wrapped into the new clip's length, so
  // a layer given the position of another track starts in step with it when played.
  void SetClip(AudioClipPtr clip);

  // Plays the clip from the present position; when it is already playing, from the start.
  void Play();
  // Stops and goes back to the start.
  void Stop();
  // Stops and keeps the position, so the next Play goes on from there.
  void Pause();
  bool isPlaying() const { return playing_; }

  // A looping source wraps to the start at the end of the clip; another stops there and goes back
  // to the start.
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  // 0 … 1; values outside are clamped.
  float volume() const { return volume_; }
  void SetVolume(float volume);

  // Playback position in seconds from the clip's start. Setting it wraps a position past the end
  // into the clip (without a clip it is kept as given, for the clip to come); negatives give 0.
  float time() const { return static_cast<float>(position_); }
  void SetTime(float seconds);

  // Fires the clip once over whatever the source plays, at volume() × volumeScale; the source's
  // own clip, position and state do not change, and one-shots overlap freely.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

  // Changes whenever playback jumps rather than runs on: a play, stop, pause, new position, new
  // clip, or the end of a clip that does not loop. An output re-seeks its device voice when it
  // differs from the value it last saw.
  std::uint32_t revision() const { return revision_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioOutput;
  // Runs the playback on by `seconds` (called by the output once per frame).
  void Advance(double seconds);
  bool Live(const char* what) const;

  AudioClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  bool playing_ = false;
  double position_ = 0;
  std::uint32_t revision_ = 0;
  bool awoken_ = false;            // playOnAwake has had its turn
  AudioOutput* output_ = nullptr;  // set while registered
};

}  // namespace snail
