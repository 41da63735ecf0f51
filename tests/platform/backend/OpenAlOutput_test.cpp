// The OpenAL output: voices follow the sources' clip, play state, volume and position; one-shots
// ring out on a pool; a paused device holds them; no device means a silent game and one line. Runs
// on OpenAL Soft's null device.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/backend/openal/OpenAlOutput.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

AudioClipPtr Tone(const char* name, float seconds) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 8000));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>((i % 40) * 400 - 8000);
  return std::make_shared<AudioClip>(name, 1, 8000, std::move(samples));
}

// OpenAL Soft's "null" backend: a real device that plays into nothing, on any machine (OpenAL
// reads the setting when a process first opens a device).
struct NullSoundDevice {
  NullSoundDevice() { setenv("ALSOFT_DRIVERS", "null", 1); }
  ~NullSoundDevice() { unsetenv("ALSOFT_DRIVERS"); }
};

TEST(OpenAlOutput, VoicesFollowTheSourcesPlayStateVolumeAndPosition) {
  NullSoundDevice device;
  HeadlessGame game;
  OpenAlOutput* output = OpenAlOutput::Install(game.engine());
  ASSERT_NE(output, nullptr);
  AudioSource* music = nullptr;
  game.LoadBuiltScreen(50, [&] { music = &CreateGameObject("music").AddComponent<AudioSource>(); });
  music->SetClip(Tone("song", 2.0f));
  music->SetLoop(true);
  music->SetVolume(0.5f);
  music->SetTime(1.0f);
  music->Play();
  game.Step();
  EXPECT_TRUE(output->VoicePlaying(*music));
  EXPECT_FLOAT_EQ(output->VoiceGain(*music), 0.5f);
  EXPECT_NEAR(output->VoiceOffset(*music), 1.0f, 0.1f) << "started where the source stands";
  music->Pause();
  game.Step();
  EXPECT_FALSE(output->VoicePlaying(*music));
  music->Play();
  game.Step();
  EXPECT_TRUE(output->VoicePlaying(*music));
  // A stopped voice plays again from the point the game sets.
  music->Stop();
  game.Step();
  EXPECT_FALSE(output->VoicePlaying(*music));
  music->SetTime(1.5f);
  music->Play();
  game.Step();
  EXPECT_TRUE(output->VoicePlaying(*music));
  EXPECT_NEAR(output->VoiceOffset(*music), 1.5f, 0.1f);
  // A source that goes away silences its voice at once.
  music->gameObject().SetActive(false);
  EXPECT_FALSE(output->VoicePlaying(*music));
}

TEST(OpenAlOutput, APausedDeviceHoldsItsVoicesAndGivesThemBack) {
  NullSoundDevice device;
  HeadlessGame game;
  OpenAlOutput* output = OpenAlOutput::Install(game.engine());
  ASSERT_NE(output, nullptr);
  AudioSource* music = nullptr;
  game.LoadBuiltScreen(50, [&] { music = &CreateGameObject("music").AddComponent<AudioSource>(); });
  music->SetClip(Tone("song", 2.0f));
  music->SetLoop(true);
  music->Play();
  game.Step();
  ASSERT_TRUE(output->PauseDevice(true));
  game.Step();
  EXPECT_TRUE(output->VoicePlaying(*music)) << "held, not stopped: nothing to start again";
  ASSERT_TRUE(output->PauseDevice(false));
  game.Step();
  EXPECT_TRUE(output->VoicePlaying(*music));
  EXPECT_FLOAT_EQ(output->VoiceGain(*music), 1.0f);
}

TEST(OpenAlOutput, OneShotsRingOutOnAPoolOverTheSource) {
  NullSoundDevice device;
  HeadlessGame game;
  OpenAlOutput* output = OpenAlOutput::Install(game.engine());
  ASSERT_NE(output, nullptr);
  AudioSource* effects = nullptr;
  game.LoadBuiltScreen(50, [&] { effects = &CreateGameObject("effects").AddComponent<AudioSource>(); });
  AudioClipPtr pop = Tone("pop", 0.4f);
  for (int i = 0; i < 3; ++i) effects->PlayOneShot(pop, 0.8f);
  game.Step();
  EXPECT_EQ(output->oneShotsPlaying(), 3);
  EXPECT_FALSE(output->VoicePlaying(*effects)) << "one-shots leave the source's own voice alone";
  for (int i = 0; i < OpenAlOutput::kOneShotVoices + 4; ++i) effects->PlayOneShot(pop);
  game.Step();
  EXPECT_EQ(output->oneShotsPlaying(), OpenAlOutput::kOneShotVoices) << "the oldest are cut, never an error";
}

TEST(OpenAlOutput, OneLimiterTurnsEveryVoiceDownTogetherWhileTheirSumWouldPassMinusOneDecibel) {
  NullSoundDevice device;
  HeadlessGame game;
  OpenAlOutput* output = OpenAlOutput::Install(game.engine());
  ASSERT_NE(output, nullptr);
  AudioSource* music = nullptr;
  AudioSource* effects = nullptr;
  game.LoadBuiltScreen(50, [&] {
    music = &CreateGameObject("music").AddComponent<AudioSource>();
    effects = &CreateGameObject("effects").AddComponent<AudioSource>();
  });
  // Tones that peak at 0.244 of full scale: the music at twice that, two pops over it, 0.98 in all.
  std::vector<std::int16_t> loud(16000);
  for (std::size_t i = 0; i < loud.size(); ++i) loud[i] = static_cast<std::int16_t>(((i % 40) * 400 - 8000) * 2);
  music->SetClip(std::make_shared<AudioClip>("song", 1, 8000, std::move(loud)));
  music->SetLoop(true);
  music->SetVolume(1.0f);
  music->Play();
  game.Step();
  EXPECT_FLOAT_EQ(output->limiterGain(), 1.0f) << "alone it is quiet enough";
  EXPECT_FLOAT_EQ(output->VoiceGain(*music), 1.0f);

  AudioClipPtr pop = Tone("pop", 0.1f);
  effects->PlayOneShot(pop, 1.0f);
  effects->PlayOneShot(pop, 1.0f);
  game.Step();
  const float sum = 16000 / 32768.0f + 2 * 8000 / 32768.0f;  // the music and two pops at their peaks
  EXPECT_NEAR(output->limiterGain(), MixLimiter::kCeiling / sum, 0.01f);
  EXPECT_NEAR(output->VoiceGain(*music), output->limiterGain(), 1e-4) << "the music is turned down with them";

  // Once the pops have rung out the level comes back up.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  game.Step(60);
  EXPECT_GT(output->limiterGain(), 0.95f);
}

TEST(OpenAlOutput, WithoutASoundDeviceTheGameRunsSilentAndSaysSoOnce) {
  HeadlessGame game;
  EXPECT_EQ(OpenAlOutput::Install(game.engine(), "no such sound device"), nullptr);
  EXPECT_EQ(game.log().Count("No sound device: the game runs silent"), 1);
  AudioSource* music = nullptr;
  game.LoadBuiltScreen(50, [&] { music = &CreateGameObject("music").AddComponent<AudioSource>(); });
  music->SetClip(Tone("song", 1.0f));
  music->Play();
  game.Step(30);
  EXPECT_NEAR(music->time(), 0.5f, 0.01f) << "the silent output keeps time as before";
}

// A tone synthesised on first use, counting how often it was.
AudioClipPtr SynthesisedTone(const char* name, int& renders) {
  return std::make_shared<AudioClip>(name, 1, 8000, 8000, [&renders] {
    ++renders;
    return std::vector<std::int16_t>(8000, 1200);
  });
}

TEST(OpenAlOutput, ADeviceOpenedLateTakesOverThePlayingSourcesAndTheirClocks) {
  NullSoundDevice device;
  HeadlessGame game;
  AudioSource* music = nullptr;
  game.LoadBuiltScreen(50, [&] { music = &CreateGameObject("music").AddComponent<AudioSource>(); });
  music->SetClip(Tone("song", 4.0f));
  music->Play();
  game.Step(30);  // half a second on the silent output
  OpenAlOutput* output = OpenAlOutput::Install(game.engine());
  ASSERT_NE(output, nullptr);
  game.Step();
  EXPECT_TRUE(output->VoicePlaying(*music));
  EXPECT_NEAR(output->VoiceOffset(*music), 0.5f, 0.1f) << "heard from where its clock stands";
}

// The desktop shows its first frame before it opens the device: a sound of that frame is heard
// late, one from long before is not.
TEST(OpenAlOutput, ADeviceOpenedLatePlaysTheOneShotsOfTheLastMomentsBeforeIt) {
  NullSoundDevice device;
  HeadlessGame game;
  AudioSource* effects = nullptr;
  game.LoadBuiltScreen(50, [&] { effects = &CreateGameObject("effects").AddComponent<AudioSource>(); });
  effects->PlayOneShot(Tone("long ago", 0.4f));
  game.Step(60);
  effects->PlayOneShot(Tone("just now", 0.4f));
  game.Step();
  OpenAlOutput* output = OpenAlOutput::Install(game.engine());
  ASSERT_NE(output, nullptr);
  game.Step();
  EXPECT_EQ(output->oneShotsPlaying(), 1);
  game.Step();
  EXPECT_EQ(output->oneShotsPlaying(), 1) << "heard once";
}

TEST(OpenAlOutput, SynthesisesOneTrackAFrameAndFreesItsSamplesOnceTheDeviceHasThem) {
  NullSoundDevice device;
  HeadlessGame game;
  OpenAlOutput* output = OpenAlOutput::Install(game.engine());
  ASSERT_NE(output, nullptr);
  AudioSource *first = nullptr, *second = nullptr;
  game.LoadBuiltScreen(50, [&] {
    first = &CreateGameObject("main").AddComponent<AudioSource>();
    second = &CreateGameObject("layer").AddComponent<AudioSource>();
  });
  int firstRenders = 0, secondRenders = 0;
  AudioClipPtr a = SynthesisedTone("a", firstRenders), b = SynthesisedTone("b", secondRenders);
  first->SetClip(a);
  second->SetClip(b);
  first->Play();
  second->Play();
  game.Step();
  EXPECT_TRUE(output->VoicePlaying(*first));
  EXPECT_FALSE(output->VoicePlaying(*second)) << "its track waits for the next frame";
  game.Step();
  EXPECT_TRUE(output->VoicePlaying(*second));
  EXPECT_FALSE(a->rendered()) << "the device holds the samples; the clip let its copy go";
  EXPECT_EQ(a->samples(), std::vector<std::int16_t>(8000, 1200)) << "and renders them again when asked";
  EXPECT_EQ(firstRenders, 2);
  // A one-shot of a clip not yet synthesised is heard in the frame it was asked for.
  int shotRenders = 0;
  first->PlayOneShot(SynthesisedTone("shot", shotRenders));
  game.Step();
  EXPECT_EQ(shotRenders, 1);
  EXPECT_EQ(output->oneShotsPlaying(), 1);
}

}  // namespace
}  // namespace snail::test
