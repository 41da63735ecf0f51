// Loudness, conversion to 16-bit samples, and WAV files.
#include "art/sound/Pcm.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace snail::sound {
namespace {

template <class T>
Level MeasureScaled(const std::vector<T>& samples, float scale) {
  // Sums in blocks so single precision stays exact enough over minutes of sound, and the inner
  // loop vectorises.
  // Eight running sums and peaks side by side, so the loop vectorises without reordering any
  // one sum.
  constexpr std::size_t kLanes = 8;
  float peak[kLanes] = {};
  double sum = 0;
  constexpr std::size_t kBlock = 4096;
  for (std::size_t start = 0; start < samples.size(); start += kBlock) {
    const std::size_t end = std::min(samples.size(), start + kBlock);
    float block[kLanes] = {};
    std::size_t i = start;
    for (; i + kLanes <= end; i += kLanes)
      for (std::size_t k = 0; k < kLanes; ++k) {
        const float v = static_cast<float>(samples[i + k]) * scale;
        peak[k] = std::max(peak[k], std::abs(v));
        block[k] += v * v;
      }
    for (; i < end; ++i) {
      const float v = static_cast<float>(samples[i]) * scale;
      peak[0] = std::max(peak[0], std::abs(v));
      block[0] += v * v;
    }
    for (float b : block) sum += b;
  }
  Level level;
  level.peak = *std::max_element(peak, peak + kLanes);
  if (!samples.empty()) level.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
  return level;
}

void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

Level Measure(const std::vector<float>& samples) { return MeasureScaled(samples, 1.0f); }
Level Measure(const std::vector<std::int16_t>& samples) { return MeasureScaled(samples, 1.0f / 32768.0f); }

Level Measure(const Stereo& samples) {
  const Level left = Measure(samples.left);
  const Level right = Measure(samples.right);
  return {std::max(left.peak, right.peak), std::sqrt((left.rms * left.rms + right.rms * right.rms) / 2)};
}

float NormalisingGain(const Level& level, float targetRms, float peakLimit) {
  if (level.rms <= 0 || level.peak <= 0) return 1.0f;
  return std::min(targetRms / level.rms, peakLimit / level.peak);
}

namespace {

// Rounds to the nearest step and clamps to full scale. The offset keeps the value positive, so
// truncation is rounding; clamping as integers keeps the loop free of branches, so it vectorises.
// (Our sounds stay far inside ±1, well within what the conversion can hold.)
std::int16_t ToSample(float v, float gain) {
  const auto offset = static_cast<std::int32_t>(v * gain * 32767.0f + 32768.5f);
  return static_cast<std::int16_t>(std::min(std::max(offset, 1), 65535) - 32768);
}

}  // namespace

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples, float gain) {
  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) pcm[i] = ToSample(samples[i], gain);
  return pcm;
}

std::vector<std::int16_t> ToPcm16(const Stereo& samples, float gain) {
  const std::size_t frames = std::min(samples.left.size(), samples.right.size());
  std::vector<std::int16_t> pcm(2 * frames);
  for (std::size_t i = 0; i < frames; ++i) {
    pcm[2 * i] = ToSample(samples.left[i], gain);
    pcm[2 * i + 1] = ToSample(samples.right[i], gain);
  }
  return pcm;
}

bool WriteWav(const std::filesystem::path& file, const AudioClip& clip) {
  std::ofstream out(file, std::ios::binary);
  if (!out) return false;
  const std::vector<std::int16_t>& pcm = clip.samples();
  const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  const auto channels = static_cast<std::uint32_t>(clip.channels());
  const auto rate = static_cast<std::uint32_t>(clip.frequency());
  out.write("RIFF", 4);
  PutLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLittleEndian(out, 16, 4);
  PutLittleEndian(out, 1, 2);  // PCM
  PutLittleEndian(out, channels, 2);
  PutLittleEndian(out, rate, 4);
  PutLittleEndian(out, rate * channels * 2, 4);
  PutLittleEndian(out, channels * 2, 2);
  PutLittleEndian(out, 16, 2);
  out.write("data", 4);
  PutLittleEndian(out, dataBytes, 4);
  for (std::int16_t s : pcm) PutLittleEndian(out, static_cast<std::uint16_t>(s), 2);
  return static_cast<bool>(out);
}

}  // namespace snail::sound
