// Loudness, conversion to 16-bit samples, and WAV files.
#include "art/sound/Pcm.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace snail::sound {
namespace {

template <class T>
Level MeasureScaled(const std::vector<T>& samples, double scale) {
  Level level;
  double sum = 0;
  for (T s : samples) {
    const double v = std::abs(static_cast<double>(s)) * scale;
    level.peak = std::max(level.peak, static_cast<float>(v));
    sum += v * v;
  }
  if (!samples.empty()) level.rms = static_cast<float>(std::sqrt(sum / samples.size()));
  return level;
}

void PutLittleEndian(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

Level Measure(const std::vector<float>& samples) { return MeasureScaled(samples, 1.0); }
Level Measure(const std::vector<std::int16_t>& samples) { return MeasureScaled(samples, 1.0 / 32768.0); }

float NormalisingGain(const Level& level, float targetRms, float peakLimit) {
  if (level.rms <= 0 || level.peak <= 0) return 1.0f;
  return std::min(targetRms / level.rms, peakLimit / level.peak);
}

std::vector<std::int16_t> ToPcm16(const std::vector<float>& samples, float gain) {
  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i] * gain, -1.0f, 1.0f) * 32767.0f));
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
