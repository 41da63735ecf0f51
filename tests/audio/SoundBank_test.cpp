// The synthesised sounds: seamless music loops, levels, lengths and variety.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <set>
#include <utility>

#include "art/sound/MusicScores.h"
#include "art/sound/Pcm.h"
#include "art/sound/SoundBank.h"
#include "audio/MusicPlayer.h"
#include "audio/SoundPlayer.h"
#include "platform/core/Engine.h"

namespace snail::test {
namespace {

// Judges the synthesised clips by measuring their PCM: RMS and peak from sound::Measure, length,
// and the steps between samples. The fixture makes one engine, takes a copy of its SoundSet and
// has the bank render before the first of its tests, which then only read that shared set. Two
// tests stay outside the fixture: one reads the written scores, and the other needs an engine
// whose clips are still unrendered. Levels are compared in decibels relative to full scale, so
// silence would come out as minus infinity.
double Decibels(float v) { return 20.0 * std::log10(v); }

EngineOptions Quiet() {
  EngineOptions options;
  options.echoLog = false;
  return options;
}

// Renders the bank once for the whole suite: synthesis is the slow part.
class SoundBankTest : public ::testing::Test {
 protected:
  // The engine must exist first, since the static SoundBank::Sounds() and the System lookup both
  // depend on it. The copied set holds pointers to clips, not samples, so it can be taken before
  // the rendering.
  static void SetUpTestSuite() {
    engine_ = std::make_unique<Engine>(Quiet());
    sounds_ = std::make_unique<SoundSet>(SoundBank::Sounds());
    engine_->System<SoundBank>().RenderAll();
  }
  static void TearDownTestSuite() {
    // Released in the reverse order of the set-up: the clips go while their engine still stands.
    sounds_.reset();
    engine_.reset();
  }
  static const SoundSet& sounds() { return *sounds_; }

 private:
  // NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): the suite's one engine and sounds, made once
  static inline std::unique_ptr<Engine> engine_;
  static inline std::unique_ptr<SoundSet> sounds_;
  // NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)
};

TEST(MusicScores, AreWrittenInWholeBarsWithoutMistakes) {
  for (const sound::Song& song :
       {sound::OpeningScore(), sound::VSScore(), sound::NewUserScore(), sound::RunningScore(), sound::WinningScore()}) {
    // A mistake in a score is collected in the song's error list, so a failure here prints the
    // messages themselves.
    EXPECT_THAT(song.errors, ::testing::IsEmpty()) << song.name;
    // A note may end exactly on the song's last step but not beyond it: in a song of 64 steps, a
    // note at step 60 may be 4 long, not 5.
    for (const sound::Part& part : song.parts)
      for (const sound::NoteEvent& note : part.notes) EXPECT_LE(note.step + note.length, song.steps()) << song.name;
  }
}

// Needs an engine of its own, because the fixture's set-up renders the clips. For the same reason
// the loop asks only for rendered() and name() and leaves the samples alone.
TEST(SoundBankMaking, SynthesisesNothingUntilAClipIsFirstHeard) {
  Engine engine(Quiet());
  const SoundSet& set = SoundBank::Sounds();
  for (const auto* group : {&set.music, &set.effects, &set.actions, &set.farts, &set.sneezes})
    for (const AudioClipPtr& clip : *group) EXPECT_FALSE(clip->rendered()) << clip->name();
  // Compares addresses, not contents: a second call has to hand back the very same set, not an
  // equal one built again.
  EXPECT_EQ(&SoundBank::Sounds(), &set) << "one bank per engine";
}

TEST_F(SoundBankTest, HoldsTheTracksAndEffectsUnderTheNumbersThePlayersUse) {
  using Track = MusicPlayer::MusicTrack;
  using Sound = SoundPlayer::SoundName;
  // The players' enumerators serve as indices into the bank's vectors, so reordering either side
  // would play the wrong clip without any compile error. Pairing each enumerator with its clip's
  // name catches that.
  const std::pair<Track, const char*> tracks[] = {{Track::Opening, "Opening"},
                                                  {Track::VS, "VS"},
                                                  {Track::NewUser, "NewUser"},
                                                  {Track::Running, "Running"},
                                                  {Track::Winning, "Winning"}};
  // An assertion, because the next line indexes the vector: with too few clips the test must stop
  // here. A track added to the bank but not to this table fails here too.
  ASSERT_EQ(sounds().music.size(), std::size(tracks));
  for (auto [track, name] : tracks) EXPECT_EQ(sounds().music[static_cast<std::size_t>(track)]->name(), name);
  const std::pair<Sound, const char*> effects[] = {
      {Sound::ButtonClick, "ButtonClick"}, {Sound::TriangleClick, "TriangleClick"}, {Sound::FailedClick, "FailedClick"},
      {Sound::DotPickup, "DotPickup"},     {Sound::VolumeChange, "VolumeChange"},   {Sound::WheelHit, "WheelHit"}};
  ASSERT_EQ(sounds().effects.size(), std::size(effects));
  for (auto [sound, name] : effects) EXPECT_EQ(sounds().effects[static_cast<std::size_t>(sound)]->name(), name);
  using Action = SoundPlayer::ActionSound;
  const std::pair<Action, const char*> actions[] = {{Action::Tap, "Tap"},
                                                    {Action::Charge, "Charge"},
                                                    {Action::Release, "Release"},
                                                    {Action::SuperPush, "SuperPush"},
                                                    {Action::Hide, "Hide"},
                                                    {Action::FalconDive, "FalconDive"},
                                                    {Action::BarrierHit, "BarrierHit"}};
  ASSERT_EQ(sounds().actions.size(), std::size(actions));
  for (auto [action, name] : actions) EXPECT_EQ(sounds().actions[static_cast<std::size_t>(action)]->name(), name);
  // Farts and sneezes are checked for number alone; this test has no enumerators for them, and at
  // least three of each give variety.
  EXPECT_GE(sounds().farts.size(), 3u);
  EXPECT_GE(sounds().sneezes.size(), 3u);
}

// Heard at every tap, the lane actions' sounds stay short and well under the jokes.
TEST_F(SoundBankTest, TheLaneActionsSoundsAreShortAndQuietBesideTheFartsAndSneezes) {
  // Starts at full scale and is only ever lowered, so after the loop it holds the RMS of the
  // quietest fart or sneeze, the strictest one to compare with.
  float loudestJoke = 1;
  for (const auto* group : {&sounds().farts, &sounds().sneezes})
    for (const AudioClipPtr& clip : *group) loudestJoke = std::min(loudestJoke, sound::Measure(clip->samples()).rms);
  for (const AudioClipPtr& clip : sounds().actions) {
    SCOPED_TRACE(clip->name());
    EXPECT_LE(clip->length(), 0.5f);
    const sound::Level level = sound::Measure(clip->samples());
    // Six decibels are about a factor of two in amplitude: if the quietest joke has an RMS of 0.2
    // (−14 dB), an action must stay below about 0.1 (−20 dB). The floor of −40 dB is an RMS of
    // 0.01.
    EXPECT_LT(Decibels(level.rms), Decibels(loudestJoke) - 6) << "at least 6 dB under the quietest fart or sneeze";
    EXPECT_GT(Decibels(level.rms), -40) << "still heard";
  }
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
      // A click is a step far larger than the signal's own; the jump from the last sample back to
      // the first must look like a typical step (a cut loop jumps by thousands).
      std::vector<int> steps;
      // Stereo samples are interleaved, so the same channel's neighbour is two entries away. The
      // subtraction is done in int, where even a jump across the full 16-bit range fits.
      for (std::size_t i = 1; i < frames; ++i) steps.push_back(std::abs(pcm[2 * i + ch] - pcm[2 * (i - 1) + ch]));
      // Only the median is needed, so nth_element puts that one value in place without a full
      // sort. A median, unlike a mean, is not raised by a few loud attacks.
      std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() / 2), steps.end());
      const int typicalStep = steps[steps.size() / 2];
      // With a typical step of 300, the jump at the seam may be up to 1200.
      const int jump = std::abs(pcm[ch] - pcm[2 * (frames - 1) + ch]);
      EXPECT_LE(jump, 4 * typicalStep) << "channel " << ch;
    }
  }
}

TEST_F(SoundBankTest, NothingClipsNotEvenTheVersusTuneWithItsLayer) {
  for (const auto* group : {&sounds().music, &sounds().effects, &sounds().actions, &sounds().farts, &sounds().sneezes})
    for (const AudioClipPtr& clip : *group) EXPECT_LT(sound::Measure(clip->samples()).peak, 0.95f) << clip->name();

  // VS and NewUser sound together, so each being under the limit is not enough; their sum is
  // checked as well.
  const auto& vs = sounds().music[static_cast<int>(MusicPlayer::MusicTrack::VS)]->samples();
  const auto& layer = sounds().music[static_cast<int>(MusicPlayer::MusicTrack::NewUser)]->samples();
  ASSERT_EQ(vs.size(), layer.size()) << "the layer is as long as the tune, so they stay in step";
  int peak = 0;
  // The sum is an int and cannot wrap: two samples of 20000 give 40000 and fail, where 16 bits
  // would have turned negative.
  for (std::size_t i = 0; i < vs.size(); ++i) peak = std::max(peak, std::abs(vs[i] + layer[i]));
  EXPECT_LT(peak, 32000);
}

TEST_F(SoundBankTest, EffectsAreCrispAndFartsAndSneezesALittleLongerAndAllDifferent) {
  for (const AudioClipPtr& clip : sounds().effects) EXPECT_LT(clip->length(), 0.5f) << clip->name();
  // A set keeps one of each name, so its size equals the number of clips only if no name is used
  // twice, not even across the two groups.
  std::set<std::string> names;
  for (const auto* group : {&sounds().farts, &sounds().sneezes})
    for (const AudioClipPtr& clip : *group) {
      EXPECT_GE(clip->length(), 0.4f) << clip->name();
      EXPECT_LE(clip->length(), 1.5f) << clip->name();
      names.insert(clip->name());
    }
  EXPECT_EQ(names.size(), sounds().farts.size() + sounds().sneezes.size());
  // Different names could still hide the same sound, so the samples are compared too, each pair
  // once within its own group.
  for (const auto* group : {&sounds().farts, &sounds().sneezes})
    for (std::size_t a = 0; a < group->size(); ++a)
      for (std::size_t b = a + 1; b < group->size(); ++b)
        EXPECT_NE((*group)[a]->samples(), (*group)[b]->samples()) << (*group)[a]->name();
}

TEST_F(SoundBankTest, MusicSitsAboutSixDecibelsUnderTheEffects) {
  // Averages the decibels, not the amplitudes, so one loud clip does not dominate: RMS values of
  // 0.1 and 0.01 give −20 and −40, a mean of −30. The list must not be empty.
  auto meanDecibels = [](const std::vector<AudioClipPtr>& clips) {
    double sum = 0;
    for (const AudioClipPtr& clip : clips) sum += Decibels(sound::Measure(clip->samples()).rms);
    return sum / static_cast<double>(clips.size());
  };
  std::vector<AudioClipPtr> tunes = sounds().music;  // without the layer, which plays over VS
  // Erases from a copy; the suite's shared set must keep its layer for the other tests.
  tunes.erase(tunes.begin() + static_cast<int>(MusicPlayer::MusicTrack::NewUser));
  const double gap = meanDecibels(sounds().effects) - meanDecibels(tunes);
  // Passes for a gap of 4 to 8 dB.
  EXPECT_NEAR(gap, 6.0, 2.0);
}

}  // namespace
}  // namespace snail::test
