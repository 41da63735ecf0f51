// The mix's peak limiter and the clips' peak envelopes it reads.
#include "platform/audio/MixLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace snail {

PeakEnvelope::PeakEnvelope(const AudioClip& clip) : frames_(clip.frames()), frequency_(clip.frequency()) {
  const std::vector<std::int16_t>& samples = clip.samples();
  const auto channels = static_cast<std::size_t>(clip.channels());
  // Rounded up so that a partly filled last block has an entry too: with blocks of 100 frames, 250
  // frames would need 3.
  blocks_.assign((frames_ + kBlockFrames - 1) / kBlockFrames, 0.0f);
  for (std::size_t i = 0; i < frames_ * channels && i < samples.size(); ++i) {
    float& block = blocks_[i / channels / kBlockFrames];
    // Widened to int before abs, as -32768 has no positive 16-bit counterpart; it gives exactly
    // 1.0.
    block = std::max(block, static_cast<float>(std::abs(static_cast<int>(samples[i]))) / 32768.0f);
  }
}

float PeakEnvelope::PeakOver(std::size_t from, std::size_t frames, bool loop) const {
  if (blocks_.empty() || frames == 0) return 0;
  if (!loop && from >= frames_) return 0;
  const std::size_t first = (loop ? from % frames_ : from) / kBlockFrames;
  const std::size_t count = (frames + kBlockFrames - 1) / kBlockFrames + 1;  // the partial blocks at both ends
  float peak = 0;
  std::size_t b = first;
  for (std::size_t n = 0; n < count; ++n, ++b) {
    if (b >= blocks_.size()) {
      if (!loop) break;
      // A looping clip shorter than the stretch asked for may have blocks read twice, which does
      // not alter a maximum.
      b = 0;
    }
    peak = std::max(peak, blocks_[b]);
  }
  return peak;
}

float MixLimiter::PeakSum(const std::vector<Voice>& voices) {
  float sum = 0;
  for (const Voice& v : voices) {
    if (!v.envelope) continue;
    const auto ahead =
        static_cast<std::size_t>(std::ceil(kLookAheadSeconds * static_cast<float>(v.envelope->frequency())));
    // Adding the peaks assumes all voices peak together, so the sum is an upper bound on the mix.
    // abs keeps a negative gain from cancelling another voice.
    sum += std::abs(v.gain) * v.envelope->PeakOver(v.frame, ahead, v.loop);
  }
  return sum;
}

float MixLimiter::Next(const std::vector<Voice>& voices, float seconds) {
  const float sum = PeakSum(voices);
  // A sum of twice kCeiling allows a gain of 0.5.
  const float allowed = sum > kCeiling ? kCeiling / sum : 1.0f;
  // Back up gently, never past what the coming moment allows; down at once.
  const float released = gain_ + (1.0f - gain_) * (1.0f - std::exp(-std::max(seconds, 0.0f) / kReleaseSeconds));
  // From a gain of 0.5, one kReleaseSeconds releases to about 0.82; if only 0.7 is allowed, 0.7 is
  // taken.
  gain_ = std::min(allowed, released);
  return gain_;
}

}  // namespace snail
