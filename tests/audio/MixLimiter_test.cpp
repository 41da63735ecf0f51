// The mix's limiter over the game's own sounds: the win's music under the points' dots and a fart,
// mixed sample by sample as a device would, stays at or under −1 dBFS; a quiet mix is untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "art/sound/SoundBank.h"
#include "audio/MusicPlayer.h"
#include "audio/SoundPlayer.h"
#include "platform/audio/MixLimiter.h"
#include "platform/core/Engine.h"

namespace snail::test {
namespace {

constexpr int kRate = 44100;
constexpr float kFrameSeconds = 1.0f / 60;

struct Start {
  float at;  // seconds
  AudioClipPtr clip;
  bool loop = false;
};

struct Mixed {
  float peak = 0;          // of the mixed samples, 0 … 1 of full scale
  float lowestGain = 1;    // the limiter's
  float gainAtTheEnd = 1;  // after the last frame
};

// Mixes the starts as a device does, frame by frame at 60 frames a second: each frame the limiter
// looks at what sounds, then that frame's samples are summed at its gain (mono on both channels).
Mixed Mix(const std::vector<Start>& starts, float seconds, bool limited) {
  struct Voice {
    AudioClipPtr clip;
    std::shared_ptr<PeakEnvelope> envelope;
    std::size_t frame = 0;
    bool loop = false;
  };
  std::vector<Voice> voices;
  MixLimiter limiter;
  Mixed result;
  std::size_t next = 0;
  const auto perFrame = static_cast<std::size_t>(kRate * kFrameSeconds);
  for (float t = 0; t < seconds; t += kFrameSeconds) {
    for (; next < starts.size() && starts[next].at <= t; ++next)
      voices.push_back({starts[next].clip, std::make_shared<PeakEnvelope>(*starts[next].clip), 0, starts[next].loop});
    std::vector<MixLimiter::Voice> looked;
    for (const Voice& v : voices) looked.push_back({v.envelope.get(), v.frame, 1.0f, v.loop});
    const float gain = limited ? limiter.Next(looked, kFrameSeconds) : 1.0f;
    result.lowestGain = std::min(result.lowestGain, gain);
    for (std::size_t i = 0; i < perFrame; ++i) {
      float left = 0, right = 0;
      for (Voice& v : voices) {
        const std::size_t frames = v.clip->frames();
        if (v.frame >= frames && !v.loop) continue;
        const std::size_t f = v.frame % frames;
        const auto& pcm = v.clip->samples();
        if (v.clip->channels() == 2) {
          left += pcm[2 * f] / 32768.0f;
          right += pcm[2 * f + 1] / 32768.0f;
        } else {
          left += pcm[f] / 32768.0f;
          right += pcm[f] / 32768.0f;
        }
        ++v.frame;
      }
      result.peak = std::max({result.peak, std::abs(left * gain), std::abs(right * gain)});
    }
  }
  result.gainAtTheEnd = limiter.gain();
  return result;
}

class MixLimiterTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { engine_ = std::make_unique<Engine>(); }
  static void TearDownTestSuite() { engine_.reset(); }
  static const SoundSet& sounds() { return SoundBank::Sounds(); }
  static AudioClipPtr Effect(SoundPlayer::SoundName name) { return sounds().effects[static_cast<std::size_t>(name)]; }

  // The win: its music, the race's last fart, and the points animation's dots one after another.
  static std::vector<Start> TheWin() {
    std::vector<Start> starts = {{0, sounds().music[static_cast<std::size_t>(MusicPlayer::MusicTrack::Winning)], true},
                                 {0.2f, sounds().farts.front()}};
    for (int dot = 0; dot < 14; ++dot)
      starts.push_back({0.4f + 0.1f * static_cast<float>(dot), Effect(SoundPlayer::SoundName::DotPickup)});
    starts.push_back({0.6f, sounds().sneezes.front()});
    return starts;
  }

 private:
  // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the suite's one engine, made once
  static inline std::unique_ptr<Engine> engine_;
};

TEST_F(MixLimiterTest, TheWinsMusicDotsAndJokesStayAtOrUnderMinusOneDecibel) {
  const Mixed raw = Mix(TheWin(), 3.0f, false);
  ASSERT_GT(raw.peak, MixLimiter::kCeiling) << "the fixture must pass the ceiling unlimited";
  const Mixed limited = Mix(TheWin(), 4.0f, true);
  EXPECT_LE(limited.peak, MixLimiter::kCeiling);
  EXPECT_LT(limited.lowestGain, 1.0f);
  EXPECT_GT(limited.lowestGain, 0.25f) << "turned down by no more than it must (12 dB at most)";
  EXPECT_GT(limited.gainAtTheEnd, 0.99f) << "back up once the dots are done";
}

TEST_F(MixLimiterTest, LeavesAQuietMixAlone) {
  const std::vector<Start> music = {
      {0, sounds().music[static_cast<std::size_t>(MusicPlayer::MusicTrack::Running)], true}};
  const Mixed limited = Mix(music, 2.0f, true);
  EXPECT_FLOAT_EQ(limited.lowestGain, 1.0f);
  EXPECT_LE(limited.peak, MixLimiter::kCeiling);
}

TEST(PeakEnvelope, ReadsTheLoudestSampleAheadAndWrapsALoop) {
  std::vector<std::int16_t> samples(4 * PeakEnvelope::kBlockFrames, 1000);
  samples[10] = 24576;                                   // block 0: three quarters
  samples[3 * PeakEnvelope::kBlockFrames + 5] = -16384;  // block 3: half scale
  const AudioClip clip("tone", 1, 44100, std::move(samples));
  const PeakEnvelope envelope(clip);
  EXPECT_NEAR(envelope.PeakOver(PeakEnvelope::kBlockFrames, PeakEnvelope::kBlockFrames, false), 1000 / 32768.0f, 1e-6);
  EXPECT_FLOAT_EQ(envelope.PeakOver(2 * PeakEnvelope::kBlockFrames, 2 * PeakEnvelope::kBlockFrames, false), 0.5f);
  EXPECT_FLOAT_EQ(envelope.PeakOver(3 * PeakEnvelope::kBlockFrames + 100, 600, true), 0.75f) << "wraps to the start";
  EXPECT_FLOAT_EQ(envelope.PeakOver(3 * PeakEnvelope::kBlockFrames + 100, 600, false), 0.5f) << "ends";
  EXPECT_FLOAT_EQ(envelope.PeakOver(5 * PeakEnvelope::kBlockFrames, 100, false), 0) << "played out";
}

}  // namespace
}  // namespace snail::test
