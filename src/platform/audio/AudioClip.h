// A piece of sound: 16-bit PCM, mono or interleaved stereo, at a fixed sample rate.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace snail {

// Immutable once made. The samples may be rendered lazily: a clip made with a renderer knows its
// name and length at once and runs the renderer on the first call of samples(), so a program that
// never hears a clip (a headless test) never pays for synthesising it. Such a clip may also let
// its samples go once a sound device holds a copy (ReleaseSamples); the next samples() renders
// them again, to the same values. Clips belong to the frame-loop thread.
class AudioClip {
 public:
  static constexpr int kDefaultFrequency = 44100;
  // Fills exactly frames × channels interleaved samples.
  using Renderer = std::function<std::vector<std::int16_t>()>;

  // A clip over samples already made.
  AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);
  // A clip of `frames` sample frames whose samples come from `render` on first use.
  AudioClip(std::string name, int channels, int frequency, std::size_t frames, Renderer render);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  // 1 (mono) or 2 (stereo, left first).
  int channels() const { return channels_; }
  // Sample frames per second.
  int frequency() const { return frequency_; }
  // Sample frames (one sample per channel each).
  std::size_t frames() const { return frames_; }
  // Seconds.
  float length() const { return static_cast<float>(static_cast<double>(frames_) / frequency_); }

  // The interleaved samples, frames() × channels() of them; rendered on the first call.
  const std::vector<std::int16_t>& samples() const;
  // Whether samples() has them at hand (false: the call synthesises them first).
  bool rendered() const { return ready_ || !render_; }
  // Frees the samples of a rendered clip that can render them again (a clip made over samples
  // keeps them). Valid references from samples() end here.
  void ReleaseSamples() const;

 private:
  std::string name_;
  int channels_;
  int frequency_;
  std::size_t frames_;
  Renderer render_;
  mutable bool ready_ = false;
  mutable std::vector<std::int16_t> samples_;
};

// Clips are shared between the layout's arrays and the sources that play them; a source compares
// clips by identity, so "the same track" means the same pointer.
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace snail
