// A piece of sound: 16-bit PCM, possibly rendered on first use.
#include "platform/audio/AudioClip.h"

#include <utility>

namespace snail {

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      channels_(channels < 1 ? 1 : channels),
      frequency_(frequency < 1 ? kDefaultFrequency : frequency),
      frames_(samples.size() / static_cast<std::size_t>(channels_)),
      samples_(std::move(samples)) {
  samples_.resize(frames_ * static_cast<std::size_t>(channels_));
}

AudioClip::AudioClip(std::string name, int channels, int frequency, std::size_t frames, Renderer render)
    : name_(std::move(name)),
      channels_(channels < 1 ? 1 : channels),
      frequency_(frequency < 1 ? kDefaultFrequency : frequency),
      frames_(frames),
      render_(std::move(render)) {}

const std::vector<std::int16_t>& AudioClip::samples() const {
  if (render_ && !ready_) {
    samples_ = render_();
    // The length was promised up front; hold to it whatever the renderer gave.
    samples_.resize(frames_ * static_cast<std::size_t>(channels_));
    ready_ = true;
  }
  return samples_;
}

void AudioClip::ReleaseSamples() const {
  if (!render_ || !ready_) return;
  std::vector<std::int16_t>().swap(samples_);
  ready_ = false;
}

}  // namespace snail
