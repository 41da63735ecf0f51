// The audio source model: playback position, looping, one-shots, liveness, and lazy clips.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioOutput.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

// Drives an audio source through a headless game and checks both what the source reports and what
// the headless output recorded. The fixture installs the output on the game's engine, then builds
// a screen holding one source. Tests give that source a clip, call its controls and step frames of
// 1/60 s, since its position moves only with stepped time. Starts, one-shots included, collect in
// the output's `started()` in call order. The last test needs no engine and checks a clip by
// itself.
constexpr float kFrame = 1.0f / 60.0f;

// A silent mono clip of `seconds` at 600 frames per second.
AudioClipPtr Clip(const char* name, float seconds) {
  // One channel means one sample per frame, so 2 s gives 1200 samples and `length` comes out as
  // `seconds`.
  return std::make_shared<AudioClip>(name, 1, 600, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * 600)));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() : output(HeadlessAudioOutput::Install(game.engine())) {
    game.LoadBuiltScreen(50, [this] { source = &CreateGameObject("speaker").AddComponent<AudioSource>(); });
  }

  // Declared before `output` because members are built in this order and `output` is made from
  // `game.engine()`.
  HeadlessGame game;
  HeadlessAudioOutput& output;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PositionAdvancesWithElapsedTimeOnlyWhilePlaying) {
  source->SetClip(Clip("song", 2.0f));
  game.Step(30);
  EXPECT_EQ(source->time(), 0.0f) << "a clip that was never played stands still";

  source->Play();
  game.Step(30);
  EXPECT_NEAR(source->time(), 30 * kFrame, 1e-4);
  EXPECT_TRUE(source->isPlaying());

  source->Pause();
  game.Step(30);
  EXPECT_NEAR(source->time(), 30 * kFrame, 1e-4) << "paused keeps its place";
  source->Play();
  game.Step(6);
  // 30 frames before the pause plus 6 after make 0.6 s; the 30 paused frames add nothing.
  EXPECT_NEAR(source->time(), 36 * kFrame, 1e-4) << "and goes on from there";

  source->Stop();
  EXPECT_EQ(source->time(), 0.0f);
  game.Step(10);
  EXPECT_EQ(source->time(), 0.0f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingSourceWrapsAndAnotherStopsAtTheEnd) {
  source->SetClip(Clip("jingle", 0.5f));
  source->SetLoop(true);
  source->Play();
  game.Step(40);  // 0.6667 s into a 0.5 s loop
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 40 * kFrame - 0.5f, 1e-4);

  source->SetLoop(false);
  // The wrapped position is 0.1667 s, and 20 frames add 0.3333 s, which brings it to the 0.5 s
  // end. Fewer steps would leave the source playing.
  game.Step(20);
  EXPECT_FALSE(source->isPlaying()) << "ran past the end without looping";
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, PlayWhilePlayingRestartsAndSeekingWrapsIntoTheClip) {
  source->SetClip(Clip("song", 2.0f));
  source->Play();
  game.Step(12);
  source->Play();
  EXPECT_EQ(source->time(), 0.0f);

  source->SetTime(2.5f);
  EXPECT_NEAR(source->time(), 0.5f, 1e-6);
  // A negative time goes to the start; it does not wrap back from the end to 1 s.
  source->SetTime(-1.0f);
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, ANewClipStopsTheSourceButKeepsThePositionForALayer) {
  source->SetClip(Clip("verse", 4.0f));
  source->SetTime(3.0f);
  // Play on a source that isn't playing starts from the position set before, unlike the restart of
  // one that is.
  source->Play();
  source->SetClip(Clip("layer", 2.0f));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_NEAR(source->time(), 1.0f, 1e-6) << "3 s wrapped into a 2 s clip";

  // Without a clip the position waits for the clip to come.
  AudioSource& bare = CreateGameObject("bare").AddComponent<AudioSource>();
  bare.SetTime(1.25f);
  bare.SetClip(Clip("layer", 2.0f));
  bare.Play();
  // No frame has been stepped since Play, so the recorded start is exactly the position set before
  // the clip came.
  EXPECT_EQ(output.started().back().position, 1.25f);
}

TEST_F(AudioSourceTest, OneShotsAreRecordedWithTheirScaleAndLeaveTheSourceAlone) {
  AudioClipPtr music = Clip("music", 3.0f);
  AudioClipPtr pop = Clip("pop", 0.1f);
  source->SetClip(music);
  source->SetVolume(0.5f);
  source->Play();
  game.Step(6);
  source->PlayOneShot(pop, 1.5f);
  source->PlayOneShot(pop);

  // Entry 0 is the Play, entries 1 and 2 the one-shots; the assertion guards the indexing below.
  ASSERT_EQ(output.started().size(), 3u);
  const PlaybackEvent& play = output.started()[0];
  EXPECT_EQ(play.clip, music);
  EXPECT_FALSE(play.oneShot);
  EXPECT_EQ(play.volume, 0.5f);
  const PlaybackEvent& shot = output.started()[1];
  EXPECT_EQ(shot.clip, pop);
  EXPECT_TRUE(shot.oneShot);
  EXPECT_EQ(shot.volume, 0.5f);
  // The scale is recorded beside the source's volume, not multiplied into it, and may exceed 1.
  EXPECT_EQ(shot.volumeScale, 1.5f);
  EXPECT_EQ(shot.source.get(), source);
  EXPECT_NEAR(shot.time, 6 * kFrame, 1e-6);
  EXPECT_EQ(output.started()[2].volumeScale, 1.0f);
  EXPECT_EQ(output.StartsOf("pop").size(), 2u);

  EXPECT_EQ(source->clip(), music);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 6 * kFrame, 1e-4);
}

TEST_F(AudioSourceTest, ASourceThatIsNotLiveIsStoppedAndPlaysNothing) {
  source->SetClip(Clip("song", 2.0f));
  source->Play();
  ASSERT_EQ(output.sources().size(), 1u);

  // Deactivating takes effect at once: the checks below pass without a step.
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(output.sources().empty());
  source->Play();
  source->PlayOneShot(Clip("pop", 0.1f));
  EXPECT_EQ(output.started().size(), 1u) << "only the first Play, made while live";
  EXPECT_TRUE(game.log().Has("Play on the disabled audio source of speaker is ignored"));

  source->SetVolume(3.0f);
  EXPECT_EQ(source->volume(), 1.0f) << "volumes are clamped to 0 … 1";
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheLayoutsClipWhenTheSourceFirstGoesLive) {
  AudioClipPtr theme = Clip("theme", 2.0f);
  game.LoadBuiltScreen(51, [&] {
    AudioSource& s = CreateGameObject("radio").AddComponent<AudioSource>();
    s.SetClip(theme);
    // Set after `AddComponent` has returned, so the start has to wait until the builder has filled
    // in the source.
    s.playOnAwake = true;
  });
  ASSERT_EQ(output.StartsOf("theme").size(), 1u);
  EXPECT_FALSE(output.StartsOf("theme")[0].oneShot);
}

TEST(AudioClip, RendersItsSamplesOnlyWhenFirstAskedForThem) {
  int renders = 0;
  AudioClip clip("lazy", 2, 1000, 500, [&] {
    ++renders;
    return std::vector<std::int16_t>(7, 1);  // short: the clip pads to its promised length
  });
  // 500 frames at 1000 per second give 0.5 s, known from the constructor's numbers without
  // rendering.
  EXPECT_EQ(clip.length(), 0.5f);
  EXPECT_FALSE(clip.rendered());
  EXPECT_EQ(renders, 0);
  // 500 frames of 2 channels are 1000 samples, though the renderer returns only 7. The second call
  // must reuse them, which keeps `renders` at 1.
  EXPECT_EQ(clip.samples().size(), 1000u);
  EXPECT_EQ(clip.samples().size(), 1000u);
  EXPECT_EQ(renders, 1);
  EXPECT_TRUE(clip.rendered());
}

}  // namespace
}  // namespace snail::test
