// Keeps the sound device's mix at or under a ceiling of −1 dBFS, however many sounds meet.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace snail {

// The loudest sample of a clip in each block of its frames (over all its channels, 0 … 1 of full
// scale), so the limiter can see how loud a voice can get over the next moment from where it plays.
class PeakEnvelope {
 public:
  static constexpr std::size_t kBlockFrames = 512;  // about 12 ms at 44.1 kHz

  PeakEnvelope() = default;
  explicit PeakEnvelope(const AudioClip& clip);

  // The loudest sample in the frames [from, from + frames); a looping clip wraps around its end.
  float PeakOver(std::size_t from, std::size_t frames, bool loop) const;
  std::size_t frames() const { return frames_; }
  int frequency() const { return frequency_; }

 private:
  std::vector<float> blocks_;
  std::size_t frames_ = 0;
  int frequency_ = AudioClip::kDefaultFrequency;
};

// Before each frame's sound goes out it adds up how loud each sounding voice can get over the next
// kLookAheadSeconds (its envelope from where it plays, times its gain): the sum bounds the mix's
// peak. When the sum would pass the ceiling it turns every voice down together, at once, by just
// enough; once the loud moment has passed it lets them back up over about kReleaseSeconds. A quiet
// mix is left untouched (gain 1).
class MixLimiter {
 public:
  static constexpr float kCeiling = 0.8913f;  // −1 dBFS
  // Longer than any frame the game draws, so the bound holds until the next frame's look.
  static constexpr float kLookAheadSeconds = 0.25f;
  static constexpr float kReleaseSeconds = 0.3f;

  struct Voice {
    const PeakEnvelope* envelope = nullptr;
    std::size_t frame = 0;  // where it plays now
    float gain = 1;         // before the limiter
    bool loop = false;
  };

  // The gain for every voice from now until the next call, `seconds` after the last one.
  float Next(const std::vector<Voice>& voices, float seconds);
  float gain() const { return gain_; }
  // The loudest the voices can sum to over the look-ahead, before the limiter's gain.
  static float PeakSum(const std::vector<Voice>& voices);

 private:
  float gain_ = 1;
};

}  // namespace snail
