// Writes every sound of the sound bank to a WAV file and prints its length and levels.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "art/sound/Pcm.h"
#include "art/sound/SoundBank.h"
#include "platform/core/Engine.h"

namespace {

// Silence has no finite decibel value, so zero is printed as −120. Small positive levels are not
// limited: 1e-7 gives −140.
double Decibels(float v) { return v > 0 ? 20.0 * std::log10(v) : -120.0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  // The error_code overload does not throw. The run goes on to the writes either way, and those
  // count their own failures.
  std::filesystem::create_directories(dir, ec);
  snail::EngineOptions options;
  options.echoLog = true;
  snail::Engine engine(options);
  const snail::SoundSet& set = snail::SoundBank::Sounds();
  int failures = 0;
  for (const auto* group : {&set.music, &set.effects, &set.farts, &set.sneezes}) {
    for (const snail::AudioClipPtr& clip : *group) {
      // The first call to samples() is what synthesises the clip, so it has to stand between the
      // two clock readings, before anything else touches the samples.
      const auto start = std::chrono::steady_clock::now();
      const auto& pcm = clip->samples();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      const snail::sound::Level level = snail::sound::Measure(pcm);
      const auto file = dir / (clip->name() + ".wav");
      // A failed write is counted and the loop continues, so the other sounds are still written
      // and listed. The exit code is then 1, while 2 means wrong usage.
      if (!snail::sound::WriteWav(file, *clip)) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        ++failures;
      }
      std::printf("%-20s %d ch %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  rendered in %6.1f ms\n", clip->name().c_str(),
                  clip->channels(), clip->length(), Decibels(level.peak), Decibels(level.rms), ms);
    }
  }
  return failures == 0 ? 0 : 1;
}
