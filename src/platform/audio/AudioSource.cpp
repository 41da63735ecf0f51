// A component that plays one clip at a time and fires one-shots over it.
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace snail {
namespace {

// A position inside a clip of `length` seconds: past the end wraps round, negatives give 0.
double WrapInto(double position, double length) {
  // A zero length is caught here because fmod by zero would give NaN. A position of 7.5 in a
  // 3-second clip becomes 1.5, and one exactly at the end becomes 0.
  if (position <= 0 || length <= 0) return 0;
  return position < length ? position : std::fmod(position, length);
}

}  // namespace

// The copy's awoken_ stays false and its output_ null, so it registers for itself and playOnAwake
// gets its own turn when the copy is first enabled.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable(other),
      playOnAwake(other.playOnAwake),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_) {}

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == clip_) return;
  clip_ = std::move(clip);
  playing_ = false;
  if (clip_) position_ = WrapInto(position_, clip_->length());
  ++revision_;
}

void AudioSource::Play() {
  if (!Live("Play")) return;
  if (!clip_) {
    Log::Error("Audio source on " + name() + " has no clip to play");
    return;
  }
  // A paused or stopped source keeps its position here. The reset comes before Record, because the
  // event takes its start position from time().
  if (playing_) position_ = 0;
  playing_ = true;
  ++revision_;
  output_->Record({this, clip_, false, volume_, 1.0f, time(), Time::timeAsDouble()});
}

void AudioSource::Stop() {
  // Already stopped at the start: revision_ stays as it is, so an output has no reason to re-seek.
  if (!playing_ && position_ == 0) return;
  playing_ = false;
  position_ = 0;
  ++revision_;
}

void AudioSource::Pause() {
  if (!playing_) return;
  playing_ = false;
  ++revision_;
}

void AudioSource::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetTime(float seconds) {
  position_ = clip_ ? WrapInto(seconds, clip_->length()) : std::max(0.0f, seconds);
  ++revision_;
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!Live("PlayOneShot")) return;
  if (!clip) {
    Log::Error("Audio source on " + name() + " was asked for a one-shot without a clip");
    return;
  }
  output_->Record({this, clip, true, volume_, volumeScale, 0.0f, Time::timeAsDouble()});
}

void AudioSource::OnEnable() {
  // Registering comes first because it sets output_, without which Play would be refused by Live.
  AudioOutput::Current().Register(*this);
  if (!awoken_) {
    awoken_ = true;
    if (playOnAwake && clip_) Play();
  }
}

void AudioSource::OnDisable() {
  // awoken_ is left set, so enabling the source again does not replay playOnAwake.
  Stop();
  if (output_) output_->Unregister(*this);
}

void AudioSource::Advance(double seconds) {
  if (!playing_ || !clip_) return;
  const double length = clip_->length();
  position_ += seconds;
  if (position_ < length) return;
  if (loop_ && length > 0) {
    // The overshoot is kept so the loop stays in time: 2.9 s plus 0.2 s in a 3-second clip gives
    // 0.1 s. revision_ does not change, since a loop's wrap counts as running on.
    position_ = std::fmod(position_, length);
  } else {
    playing_ = false;
    position_ = 0;
    ++revision_;
  }
}

bool AudioSource::Live(const char* what) const {
  if (output_) return true;
  Log::Debug(std::string(what) + " on the disabled audio source of " + name() + " is ignored");
  return false;
}

}  // namespace snail
