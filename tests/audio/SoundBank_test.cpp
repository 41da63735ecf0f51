// The synthesised sounds: seamless music loops, levels, lengths and variety.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "art/sound/MusicScores.h"
#include "art/sound/Pcm.h"
#include "art/sound/SoundBank.h"
#include "platform/core/Engine.h"

namespace snail::test {
namespace {

double Decibels(float v) { return 20.0 * std::log10(v); }

EngineOptions Quiet() {
  EngineOptions options;
  options.echoLog = false;
  return options;
}

// Renders the bank once for the whole suite: synthesis is the slow part.
class SoundBankTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine_ = std::make_unique<Engine>(Quiet());
    sounds_ = std::make_unique<SoundSet>(SoundBank::Sounds());
    engine_->System<SoundBank>().RenderAll();
  }
  static void TearDownTestSuite() {
    sounds_.reset();
    engine_.reset();
  }
  static const SoundSet& sounds() { return *sounds_; }

 private:
  static inline std::unique_ptr<Engine> engine_;
  static inline std::unique_ptr<SoundSet> sounds_;
};

TEST(MusicScores, AreWrittenInWholeBarsWithoutMistakes) {
  for (const sound::Song& song : {sound::OpeningScore(), sound::VSScore(), sound::NewUserScore(),
                                  sound::RunningScore(), sound::WinningScore()}) {
    EXPECT_THAT(song.errors, ::testing::IsEmpty()) << song.name;
    for (const sound::Part& part : song.parts)
      for (const sound::NoteEvent& note : part.notes) EXPECT_LE(note.step + note.length, song.steps()) << song.name;
  }
}

TEST(SoundBankMaking, SynthesisesNothingUntilAClipIsFirstHeard) {
  Engine engine(Quiet());
  const SoundSet& set = SoundBank::Sounds();
  for (const auto* group : {&set.music, &set.effects, &set.farts, &set.sneezes})
    for (const AudioClipPtr& clip : *group) EXPECT_FALSE(clip->rendered()) << clip->name();
  EXPECT_EQ(&SoundBank::Sounds(), &set) << "one bank per engine";
}

TEST_F(SoundBankTest, HoldsTheTracksAndEffectsInTheOrderOfTheirNumbers) {
  std::vector<std::string> music, effects;
  for (const AudioClipPtr& c : sounds().music) music.push_back(c->name());
  for (const AudioClipPtr& c : sounds().effects) effects.push_back(c->name());
  EXPECT_EQ(music, (std::vector<std::string>{"Opening", "VS", "NewUser", "Running", "Winning"}));
  EXPECT_EQ(effects, (std::vector<std::string>{"ButtonClick", "TriangleClick", "FailedClick", "DotPickup",
                                               "VolumeChange", "WheelHit"}));
  EXPECT_GE(sounds().farts.size(), 3u);
  EXPECT_GE(sounds().sneezes.size(), 3u);
}

TEST_F(SoundBankTest, MusicLoopsWithoutAClick) {
  for (const AudioClipPtr& clip : sounds().music) {
    SCOPED_TRACE(clip->name());
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_GE(clip->length(), 8.0f);
    EXPECT_LE(clip->length(), 30.0f);
    const auto& pcm = clip->samples();
    const std::size_t frames = clip->frames();
    for (std::size_t ch = 0; ch < 2; ++ch) {
      // A click is a step far larger than the signal's own steps; the jump from the last sample
      // back to the first must look like any ordinary step.
      std::vector<int> steps;
      for (std::size_t i = 1; i < frames; ++i) steps.push_back(std::abs(pcm[2 * i + ch] - pcm[2 * (i - 1) + ch]));
      std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
      const int typicalLargeStep = steps[steps.size() * 99 / 100];
      const int jump = std::abs(pcm[ch] - pcm[2 * (frames - 1) + ch]);
      EXPECT_LE(jump, typicalLargeStep) << "channel " << ch;
    }
  }
}

TEST_F(SoundBankTest, NothingClipsNotEvenTheVersusTuneWithItsLayer) {
  for (const auto* group : {&sounds().music, &sounds().effects, &sounds().farts, &sounds().sneezes})
    for (const AudioClipPtr& clip : *group) EXPECT_LT(sound::Measure(clip->samples()).peak, 0.95f) << clip->name();

  const auto& vs = sounds().music[1]->samples();
  const auto& layer = sounds().music[2]->samples();
  ASSERT_EQ(vs.size(), layer.size()) << "the layer is as long as the tune, so they stay in step";
  int peak = 0;
  for (std::size_t i = 0; i < vs.size(); ++i) peak = std::max(peak, std::abs(vs[i] + layer[i]));
  EXPECT_LT(peak, 32000);
}

TEST_F(SoundBankTest, EffectsAreCrispAndFartsAndSneezesALittleLongerAndAllDifferent) {
  for (const AudioClipPtr& clip : sounds().effects) EXPECT_LT(clip->length(), 0.5f) << clip->name();
  std::set<std::string> names;
  for (const auto* group : {&sounds().farts, &sounds().sneezes})
    for (const AudioClipPtr& clip : *group) {
      EXPECT_GE(clip->length(), 0.4f) << clip->name();
      EXPECT_LE(clip->length(), 1.5f) << clip->name();
      names.insert(clip->name());
    }
  EXPECT_EQ(names.size(), sounds().farts.size() + sounds().sneezes.size());
  for (const auto* group : {&sounds().farts, &sounds().sneezes})
    for (std::size_t a = 0; a < group->size(); ++a)
      for (std::size_t b = a + 1; b < group->size(); ++b)
        EXPECT_NE((*group)[a]->samples(), (*group)[b]->samples()) << (*group)[a]->name();
}

TEST_F(SoundBankTest, MusicSitsAboutSixDecibelsUnderTheEffects) {
  auto meanDecibels = [](const std::vector<AudioClipPtr>& clips) {
    double sum = 0;
    for (const AudioClipPtr& clip : clips) sum += Decibels(sound::Measure(clip->samples()).rms);
    return sum / clips.size();
  };
  const std::vector<AudioClipPtr> tunes = {sounds().music[0], sounds().music[1], sounds().music[3],
                                           sounds().music[4]};
  const double gap = meanDecibels(sounds().effects) - meanDecibels(tunes);
  EXPECT_NEAR(gap, 6.0, 2.0);
}

}  // namespace
}  // namespace snail::test
