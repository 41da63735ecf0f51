// Every sound of the game, synthesised from code on first use.
#include "art/sound/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "art/sound/Dsp.h"
#include "art/sound/EffectRecipe.h"
#include "art/sound/MusicScores.h"
#include "art/sound/Pcm.h"
#include "art/sound/SongRenderer.h"
#include "platform/core/Engine.h"

namespace snail {
namespace {

using sound::kSampleRate;

AudioClipPtr MusicClip(sound::Song song) {
  const std::size_t frames = song.frames();
  std::string name = song.name;
  return std::make_shared<AudioClip>(std::move(name), 2, kSampleRate, frames, [song = std::move(song)] {
    const sound::Stereo mix = sound::RenderSong(song);
    return sound::ToPcm16(mix, sound::NormalisingGain(sound::Measure(mix), sound::kMusicRms));
  });
}

// VS and its layer NewUser play together, so they are brought to level together: the gain that
// gives VS the music's loudness, or less if the two summed would pass the peak limit.
struct VersusPair {
  sound::Song vs = sound::VSScore();
  sound::Song layer = sound::NewUserScore();
  std::optional<std::vector<std::int16_t>> vsPcm, layerPcm;

  void Render() {
    const sound::Stereo tune = sound::RenderSong(vs);
    const sound::Stereo over = sound::RenderSong(layer);
    sound::Level level = sound::Measure(tune);
    level.peak = PeakOfSum(tune.left, over.left);
    level.peak = std::max(level.peak, PeakOfSum(tune.right, over.right));
    const float gain = sound::NormalisingGain(level, sound::kMusicRms);
    vsPcm = sound::ToPcm16(tune, gain);
    layerPcm = sound::ToPcm16(over, gain);
  }
  static float PeakOfSum(const std::vector<float>& a, const std::vector<float>& b) {
    float peak = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) peak = std::max(peak, std::abs(a[i] + b[i]));
    return peak;
  }
  std::vector<std::int16_t> Take(std::optional<std::vector<std::int16_t>> VersusPair::*which) {
    if (!(this->*which)) Render();
    std::vector<std::int16_t> pcm = std::move(*(this->*which));
    (this->*which).reset();
    return pcm;
  }
};

std::vector<AudioClipPtr> EffectClips(const std::vector<sound::EffectRecipe>& recipes, float rms = sound::kEffectRms) {
  std::vector<AudioClipPtr> clips;
  for (const sound::EffectRecipe& recipe : recipes) {
    const auto frames = static_cast<std::size_t>(recipe.seconds * kSampleRate);
    clips.push_back(
        std::make_shared<AudioClip>(recipe.name, 1, kSampleRate, frames, [render = recipe.render, frames, rms] {
          const std::vector<float> raw = render(frames);
          return sound::ToPcm16(raw, sound::NormalisingGain(sound::Measure(raw), rms));
        }));
  }
  return clips;
}

}  // namespace

SoundBank::SoundBank(Engine& /*engine*/) {
  auto pair = std::make_shared<VersusPair>();
  const std::size_t versusFrames = pair->vs.frames();
  sounds_.music = {
      MusicClip(sound::OpeningScore()),
      std::make_shared<AudioClip>("VS", 2, kSampleRate, versusFrames,
                                  [pair] { return pair->Take(&VersusPair::vsPcm); }),
      std::make_shared<AudioClip>("NewUser", 2, kSampleRate, versusFrames,
                                  [pair] { return pair->Take(&VersusPair::layerPcm); }),
      MusicClip(sound::RunningScore()),
      MusicClip(sound::WinningScore()),
  };
  sounds_.effects = EffectClips(sound::InterfaceEffects());
  sounds_.actions = EffectClips(sound::ActionEffects(), sound::kActionRms);
  sounds_.farts = EffectClips(sound::FartEffects());
  sounds_.sneezes = EffectClips(sound::SneezeEffects());
}

const SoundSet& SoundBank::Sounds() { return Engine::Current().System<SoundBank>().sounds(); }

void SoundBank::RenderAll() const {
  // One after another on the calling thread: the browser build has no threads, and the game never
  // needs this at start (a device synthesises what it plays when first asked, one track a frame).
  for (const auto* group : {&sounds_.music, &sounds_.effects, &sounds_.actions, &sounds_.farts, &sounds_.sneezes})
    for (const AudioClipPtr& clip : *group) clip->samples();
}

}  // namespace snail
