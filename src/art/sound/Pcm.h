// Loudness, conversion to 16-bit samples, and WAV files of the synthesised sounds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace snail::sound {

// The loudness the game's sounds are brought to. Effects sit 6 dB over the music; the peak limit
// leaves a decibel of headroom, so nothing clips even where a one-shot lands on a loud bar.
constexpr float kMusicRms = 0.09f;   // about −21 dBFS
constexpr float kEffectRms = 0.18f;  // about −15 dBFS
// The lane actions' little sounds, heard at every tap: 9 dB under the other effects, about the
// music's level, so a fart or a sneeze still stands out over them.
constexpr float kActionRms = 0.064f;  // about −24 dBFS
constexpr float kPeakLimit = 0.89f;   // −1 dBFS

// Two channels of samples, side by side.
struct Stereo {
  std::vector<float> left, right;
};

struct Level {
  float peak = 0;  // largest magnitude, full scale = 1
  float rms = 0;
};
Level Measure(const std::vector<float>& samples);
Level Measure(const std::vector<std::int16_t>& samples);
Level Measure(const Stereo& samples);

// The gain that brings a sound to `targetRms`, or less where its peak would pass `peakLimit`.
float NormalisingGain(const Level& level, float targetRms, float peakLimit = kPeakLimit);

// Scales, rounds and clamps to 16 bits; for sounds within ±2 of full scale after the gain.
std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples, float gain);
// Interleaved, left first.
std::vector<std::int16_t> ToPcm16(const Stereo& samples, float gain);

// Writes a canonical 16-bit PCM WAV file; false when it cannot be written.
bool WriteWav(const std::filesystem::path& file, const AudioClip& clip);

}  // namespace snail::sound
