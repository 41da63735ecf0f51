// What the game's sounds cost at start-up: making the bank, and synthesising every clip.
#include <benchmark/benchmark.h>

#include "art/sound/SoundBank.h"
#include "platform/core/Engine.h"

namespace snail {
namespace {

EngineOptions Quiet() {
  EngineOptions options;
  options.echoLog = false;
  return options;
}

// What start-up pays: the bank's clips know their names and lengths, nothing is synthesised.
void BM_SoundBankAtStartUp(benchmark::State& state) {
  Engine engine(Quiet());
  for (auto _ : state) {
    SoundBank bank(engine);
    benchmark::DoNotOptimize(bank.sounds().music.size());
  }
}
BENCHMARK(BM_SoundBankAtStartUp)->Unit(benchmark::kMillisecond);

// Every track, effect, fart and sneeze synthesised one after another by RenderAll (wall clock): the
// whole synthesis work, which the game spreads over the frames as each clip is first played.
void BM_SynthesiseEverything(benchmark::State& state) {
  Engine engine(Quiet());
  for (auto _ : state) {
    SoundBank bank(engine);
    bank.RenderAll();
    benchmark::DoNotOptimize(bank.sounds().music.front()->samples().data());
  }
}
BENCHMARK(BM_SynthesiseEverything)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same, one clip after another on one thread (a platform without threads).
void BM_SynthesiseEverythingOnOneThread(benchmark::State& state) {
  Engine engine(Quiet());
  for (auto _ : state) {
    SoundBank bank(engine);
    for (const auto* group :
         {&bank.sounds().music, &bank.sounds().effects, &bank.sounds().farts, &bank.sounds().sneezes})
      for (const AudioClipPtr& clip : *group) benchmark::DoNotOptimize(clip->samples().data());
  }
}
BENCHMARK(BM_SynthesiseEverythingOnOneThread)->Unit(benchmark::kMillisecond);

// One music track by its number (VS renders together with its layer NewUser, so 2 costs nothing
// once 1 has been heard; here each is measured from a fresh bank).
void BM_SynthesiseTrack(benchmark::State& state) {
  Engine engine(Quiet());
  for (auto _ : state) {
    SoundBank bank(engine);
    benchmark::DoNotOptimize(bank.sounds().music[static_cast<std::size_t>(state.range(0))]->samples().data());
  }
}
BENCHMARK(BM_SynthesiseTrack)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void BM_SynthesiseEffects(benchmark::State& state) {
  Engine engine(Quiet());
  for (auto _ : state) {
    SoundBank bank(engine);
    for (const auto* group : {&bank.sounds().effects, &bank.sounds().farts, &bank.sounds().sneezes})
      for (const AudioClipPtr& clip : *group) benchmark::DoNotOptimize(clip->samples().data());
  }
}
BENCHMARK(BM_SynthesiseEffects)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace snail
