// The audio manager: one instance across screens, music that does not restart, the layer in step,
// volumes and their products, fades that end exactly, and effects as one-shots.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "art/sound/SoundBank.h"
#include "audio/AudioManagerLayout.h"
#include "platform/audio/HeadlessAudioOutput.h"
#include "platform/core/Engine.h"
#include "profiles/PrefsManager.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

using Track = MusicPlayer::MusicTrack;
using Sound = SoundPlayer::SoundName;

// A screen holding the manager, built with the game's own (lazily synthesised, so free) clips.
class AudioManagerTest : public ::testing::Test {
 protected:
  AudioManagerTest() : output(HeadlessAudioOutput::Install(game.engine())) {
    // The manager picks up the stored volumes while its screen loads, so both preferences are
    // written before the load. Tests that expect 0.6 and 0.8 rely on this order.
    PrefsManager::SetSFXVolume(0.6f);
    PrefsManager::SetMusicVolume(0.8f);
    LoadScreenWithManager(50);
  }

  // Called a second time with another number, this gives the new screen a manager of its own,
  // which is how the tests bring about a duplicate.
  void LoadScreenWithManager(int number) {
    game.LoadBuiltScreen(number, [] { CreateAudioManager(SoundBank::Sounds()); });
  }
  // Dereferenced without a check: the constructor has loaded a screen with a manager by the time a
  // test body runs.
  AudioManager& manager() { return *AudioManager::Instance(); }
  AudioSource& main() { return *manager().MyMusicPlayer->MyAudioSource; }
  AudioSource& layer() { return *manager().MyMusicPlayer->SecondAudioSource; }
  // The enum value is used directly as the index into the bank's music list, so the list has to
  // keep the order of the enum.
  const AudioClipPtr& track(Track t) { return SoundBank::Sounds().music[static_cast<std::size_t>(t)]; }
  // Frames a fade of the manager's 2 seconds takes: one fixed step per frame.
  int fadeFrames() { return static_cast<int>(std::lround(2.0f / Time::fixedDeltaTime())); }

  // Must stay above output: members are built in declaration order, and output is a reference
  // obtained from this game's engine.
  HeadlessGame game;
  HeadlessAudioOutput& output;
};

TEST_F(AudioManagerTest, ASecondManagerRemovesItselfAndTheMusicPlaysOnWithoutABreak) {
  AudioManager* first = AudioManager::Instance();
  ASSERT_NE(first, nullptr);
  manager().PlayMusic(Track::Running);
  game.Step(30);

  LoadScreenWithManager(51);
  // This is the 31st frame since the music began. The position checked below therefore counts 30
  // steps before the load and one after it, with the load itself adding nothing.
  game.Step();
  EXPECT_EQ(AudioManager::Instance(), first);
  EXPECT_EQ(FindObjectsOfType<AudioManager>().size(), 1u) << "the copy destroyed its own object";
  EXPECT_TRUE(main().isPlaying());
  EXPECT_EQ(main().clip(), track(Track::Running));
  EXPECT_NEAR(main().time(), 31 * Time::fixedDeltaTime(), 1e-3) << "kept its place through the load";
  // A single start event tells music that kept playing from music that was stopped and started
  // again at the old position, which the clip and time checks alone would not show.
  EXPECT_EQ(output.StartsOf("Running").size(), 1u);
}

TEST_F(AudioManagerTest, PlayMusicDoesNotRestartTheTrackTheMainSourceHolds) {
  manager().PlayMusic(Track::VS);
  game.Step(30);
  const float position = main().time();
  manager().PlayMusic(Track::VS);
  // No frame runs between the two reads, so exact equality holds unless PlayMusic moves the
  // position.
  EXPECT_EQ(main().time(), position);
  EXPECT_EQ(output.StartsOf("VS").size(), 1u);

  manager().PlayMusic(Track::Winning);
  EXPECT_EQ(main().clip(), track(Track::Winning));
  EXPECT_TRUE(main().isPlaying());
  EXPECT_EQ(main().time(), 0.0f) << "another track starts from its beginning";
}

TEST_F(AudioManagerTest, AddMusicPutsTheLayerInStepAndOnlyCopiesThePositionWhenItHoldsTheTrack) {
  manager().PlayMusic(Track::VS);
  game.Step(40);
  manager().AddMusic(Track::NewUser);
  EXPECT_EQ(layer().clip(), track(Track::NewUser));
  EXPECT_TRUE(layer().isPlaying());
  EXPECT_EQ(layer().time(), main().time());
  ASSERT_EQ(output.StartsOf("NewUser").size(), 1u);
  // The event records where playback began, so this shows that the layer was started at the tune's
  // position and not heard from its beginning first.
  EXPECT_EQ(output.StartsOf("NewUser")[0].position, main().time());

  game.Step(20);
  layer().SetTime(1.0f);  // drifted out of step
  manager().AddMusic(Track::NewUser);
  EXPECT_EQ(layer().time(), main().time());
  EXPECT_TRUE(layer().isPlaying());
  EXPECT_EQ(output.StartsOf("NewUser").size(), 1u) << "no restart";
}

TEST_F(AudioManagerTest, LoadsTheStoredVolumesButLeavesTheLayersAlone) {
  EXPECT_EQ(manager().SFXVolume, 0.6f);
  EXPECT_EQ(manager().MySoundPlayer->Volume, 0.6f);
  EXPECT_EQ(manager().MusicVolume, 0.8f);
  // Exact comparison is possible because the stored value has to arrive unchanged, without being
  // multiplied by anything.
  EXPECT_EQ(main().volume(), 0.8f);
  EXPECT_EQ(layer().volume(), 0.0f) << "as the layout left it";
}

TEST_F(AudioManagerTest, MusicVolumeMultipliesTheLayerAndIsStoredWithoutASound) {
  layer().SetVolume(0.8f);
  // Empties the record of started sounds, so that the check for silence at the end covers the
  // volume change alone.
  output.Clear();
  manager().SetMusicVolume(0.5f);
  EXPECT_EQ(manager().MusicVolume, 0.5f);
  EXPECT_EQ(main().volume(), 0.5f);
  // The layer's own volume is scaled by the new music volume: 0.8 × 0.5 = 0.4. The main source
  // simply takes the new value.
  EXPECT_FLOAT_EQ(layer().volume(), 0.4f);
  EXPECT_EQ(PrefsManager::GetMusicVolume(), 0.5f);
  EXPECT_THAT(output.started(), ::testing::IsEmpty());
}

TEST_F(AudioManagerTest, EffectsVolumeOutOfRangeIsNotStoredButStillPlaysVolumeChangeAtIt) {
  manager().SetSFXVolume(1.5f);
  EXPECT_TRUE(game.log().Has("SFX Volume out of range"));
  // The preference still holds the 0.6 from the fixture's constructor, while the player has
  // already taken 1.5. Only the storing depends on the range.
  EXPECT_EQ(PrefsManager::GetSFXVolume(), 0.6f);
  EXPECT_EQ(manager().MySoundPlayer->Volume, 1.5f);
  ASSERT_EQ(output.StartsOf("VolumeChange").size(), 1u);
  EXPECT_TRUE(output.StartsOf("VolumeChange")[0].oneShot);
  EXPECT_EQ(output.StartsOf("VolumeChange")[0].volumeScale, 1.5f);

  manager().SetSFXVolume(0.25f);
  EXPECT_EQ(PrefsManager::GetSFXVolume(), 0.25f);
  // The record was not cleared after the first call, so the newest event is the last of the
  // VolumeChange starts.
  EXPECT_EQ(output.StartsOf("VolumeChange").back().volumeScale, 0.25f);
}

TEST_F(AudioManagerTest, FadeInStartsAtTheLayersVolumeTimesMusicVolumeAndEndsAtExactlyTheMusicVolume) {
  layer().SetVolume(0.5f);
  manager().FadeInSecondAudioSource();
  EXPECT_FLOAT_EQ(layer().volume(), 0.4f) << "0.5 × music volume 0.8, at once";
  float last = layer().volume();
  int frames = 0;
  // The frame limit of twice the expected length makes a fade that gets stuck fail the checks
  // below instead of looping forever.
  while (layer().volume() < 0.8f && frames < 2 * fadeFrames()) {
    game.Step();
    ++frames;
    EXPECT_GT(layer().volume(), last) << "frame " << frames;
    last = layer().volume();
  }
  EXPECT_EQ(layer().volume(), 0.8f);
  EXPECT_NEAR(frames, fadeFrames(), 1) << "one fixed step per frame: 2 s take 2 / step frames";
  // A few more frames show that the finished fade neither overshoots nor goes on changing the
  // volume.
  game.Step(5);
  EXPECT_EQ(layer().volume(), 0.8f);
}

TEST_F(AudioManagerTest, FadeOutEndsAtExactlyZeroAndGoesOnAcrossAScreenLoad) {
  layer().SetVolume(0.7f);
  manager().FadeOutSecondAudioSource();
  game.Step(fadeFrames() / 2);
  EXPECT_GT(layer().volume(), 0.0f);
  // The new screen's builder creates nothing, so only the manager kept from the first screen can
  // carry the fade on.
  game.LoadBuiltScreen(52, [] {});
  // Integer division may lose a frame when the fade is split in halves. The three extra frames
  // make up for that and leave a margin for the last step.
  game.Step(fadeFrames() / 2 + 3);
  EXPECT_EQ(layer().volume(), 0.0f);
}

TEST_F(AudioManagerTest, AFadeReadsTheMusicVolumeAnewEachFrame) {
  // Starting at 1 keeps the fade's own factor at 1 in every frame, so the volume heard afterwards
  // depends on the music volume alone.
  layer().SetVolume(1.0f);
  manager().FadeInSecondAudioSource();
  game.Step(10);
  // The field is written directly because SetMusicVolume would rescale the layer itself and hide
  // whether the fade reads the new value.
  manager().MusicVolume = 0.25f;
  game.Step();
  EXPECT_FLOAT_EQ(layer().volume(), 0.25f) << "lerp(1, 1, t) × the new music volume";
}

TEST_F(AudioManagerTest, EffectsAreOneShotsAtTheEffectsVolumeOverTheMusic) {
  manager().PlayMusic(Track::Opening);
  manager().PlaySound(Sound::ButtonClick);
  // Both effects start in the same frame on the same player. Each must leave its own start event,
  // so the second may not replace the first.
  manager().PlaySound(Sound::WheelHit);
  ASSERT_EQ(output.StartsOf("ButtonClick").size(), 1u);
  const PlaybackEvent click = output.StartsOf("ButtonClick")[0];
  EXPECT_TRUE(click.oneShot);
  EXPECT_EQ(click.volumeScale, 0.6f);
  EXPECT_EQ(output.StartsOf("WheelHit").size(), 1u);
  EXPECT_TRUE(main().isPlaying()) << "nothing that sounds is stopped";
  EXPECT_EQ(manager().MySoundPlayer->MyAudioSource->clip(), nullptr) << "one-shots leave the source's clip alone";
}

TEST_F(AudioManagerTest, FartsAndSneezesPickTheirVariantThroughTheEnginesRandom) {
  const SoundSet& sounds = SoundBank::Sounds();
  for (bool fart : {true, false}) {
    const std::vector<AudioClipPtr>& variants = fart ? sounds.farts : sounds.sneezes;
    output.Clear();
    // Seeding the engine's generator here and a separate RandomSource with the same number below
    // makes both give the same sequence.
    Random::InitState(77);
    for (int i = 0; i < 20; ++i) fart ? manager().Fart() : manager().Sneeze();

    RandomSource expected(77);
    ASSERT_EQ(output.started().size(), 20u);
    std::set<std::string> heard;
    for (const PlaybackEvent& e : output.started()) {
      // The sequences stay in line only if each sound draws exactly one number, over the range
      // from 0 to the variant count. An extra draw inside Fart or Sneeze would shift every later
      // expectation.
      EXPECT_EQ(e.clip, variants[static_cast<std::size_t>(expected.RangeInt(0, static_cast<int>(variants.size())))]);
      EXPECT_TRUE(e.oneShot);
      EXPECT_EQ(e.volumeScale, 0.6f);
      heard.insert(e.clip->name());
    }
    EXPECT_GT(heard.size(), 1u) << "more than one variant comes up";
  }

  // Empties the player's own list, the one Fart chooses from. With no variants there is no valid
  // index, so the call has to return without starting anything.
  manager().MySoundPlayer->FartSounds.clear();
  output.Clear();
  manager().Fart();
  EXPECT_THAT(output.started(), ::testing::IsEmpty()) << "no variants: silent";
}

}  // namespace
}  // namespace snail::test
