// The game under a full-screen ad: its clock, its sounds and its touches stop; the frame loop and
// the ad's own layer go on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdPause.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/HeadlessAudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/Wait.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

// Counts its calls and how far a half-second wait has come.
class Ticker : public Behaviour<Ticker> {
 public:
  // updates follows the frames and waitsDone the game clock, so comparing them tells which of the
  // two an ad stops.
  int updates = 0, fixedSteps = 0, waitsDone = 0, touches = 0;
  void Start() override { StartCoroutine(HalfSeconds()); }
  void Update() override { ++updates; }
  void FixedUpdate() override { ++fixedSteps; }
  void OnTouchDown() override { ++touches; }

 private:
  // Each turn begins a new wait, so waitsDone counts half-seconds of game time; at 60 frames per
  // second one takes 30 frames.
  Routine HalfSeconds() {
    for (;;) {
      co_await wait::seconds(0.5f);
      ++waitsDone;
    }
  }
};

class AdPauseTest : public ::testing::Test {
 protected:
  AdPauseTest() {
    game.LoadBuiltScreen(50, [this] {
      // The screen behind, and the ad's layer with its button, at the same place.
      GameObject& screen = CreateGameObject("behind");
      // This circle and the button's share a centre, so a tap at 0,0 lies within both and the
      // pause alone decides who receives it.
      screen.AddComponent<CircleCollider2D>(50.0f).SetTrigger(true);
      behind = &screen.AddComponent<Ticker>();
      layer = &CreateGameObject("layer");
      GameObject& button = CreateGameObject("button", &layer->transform());
      button.AddComponent<CircleCollider2D>(20.0f).SetTrigger(true);
      onLayer = &button.AddComponent<Ticker>();
    });
    // Starts the tickers, and counts as the first frame of their half second.
    game.Step();
  }
  // Down and up get a frame each, and the finger is lifted again when the helper returns.
  void Tap() {
    input().QueueEvent(InputEvent::FingerDown(0, {0, 0}));
    game.Step();
    input().QueueEvent(InputEvent::FingerUp(0, {0, 0}));
    game.Step();
  }
  InputSystem& input() { return game.engine().System<InputSystem>(); }

  HeadlessGame game;
  // Stands after the game because this initialiser and the next use its engine; members are
  // initialised in the order they are declared.
  HeadlessAudioOutput& audio = HeadlessAudioOutput::Install(game.engine());
  AdPause pause{game.engine()};
  Ticker* behind = nullptr;
  Ticker* onLayer = nullptr;
  GameObject* layer = nullptr;
};

TEST_F(AdPauseTest, GameTimeStandsStillWhileTheFrameLoopRunsOn) {
  // Some game time passes first, so that a clock set back to zero could be told from one that
  // stands still.
  game.Step(20);
  const double time = game.engine().clock().time;
  const int updates = behind->updates, fixedSteps = behind->fixedSteps;
  pause.Begin(layer);
  game.Step(120);
  EXPECT_EQ(game.engine().clock().time, time);
  // Update goes on once per frame during an ad, so code there that counts calls keeps counting;
  // only what is measured by the game's time stops.
  EXPECT_EQ(behind->updates, updates + 120);
  EXPECT_EQ(behind->fixedSteps, fixedSteps);
  EXPECT_EQ(behind->waitsDone, 0);
  EXPECT_EQ(Time::fixedDeltaTime(), 0.0f) << "counters that add the step per frame stop too";
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 60);
  pause.End();
  // The half second goes on from where it stood: 21 frames had passed, 9 more make it.
  game.Step(8);
  // 21 and 8 make 29 frames, one short of the half second. The two below make 31, so the wait has
  // ended with a frame to spare.
  EXPECT_EQ(behind->waitsDone, 0);
  game.Step(2);
  EXPECT_EQ(behind->waitsDone, 1);
  EXPECT_GT(behind->fixedSteps, fixedSteps);
}

TEST_F(AdPauseTest, TouchesAndKeysReachOnlyTheLayer) {
  pause.Begin(layer);
  // Finger and back key go down together. The game-wide queries report neither, although the
  // finger still reaches the layer's button.
  input().QueueEvent(InputEvent::FingerDown(0, {0, 0}));
  input().QueueEvent(InputEvent::KeyDown(Key::Escape));
  game.Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::backPressed());
  input().QueueEvent(InputEvent::FingerUp(0, {0, 0}));
  input().QueueEvent(InputEvent::KeyUp(Key::Escape));
  game.Step();
  EXPECT_EQ(onLayer->touches, 1);
  EXPECT_EQ(behind->touches, 0);
  pause.End();
  Tap();
  EXPECT_EQ(behind->touches, 1);
  // The layer is still there after the pause, so the tap counts on both sides: from 0 to 1 behind,
  // from 1 to 2 on the layer.
  EXPECT_EQ(onLayer->touches, 2);
}

TEST_F(AdPauseTest, SoundsPauseAndPlayOnUnlessTheGameStoppedThem) {
  // One clip of zero samples serves all four sources; each has its own play position.
  auto clip = std::make_shared<AudioClip>("song", 1, 600, std::vector<std::int16_t>(1200));
  std::vector<AudioSource*> sources;
  game.LoadBuiltScreen(51, [&] {
    for (const char* name : {"music", "stopped", "later", "ad"}) {
      auto& source = CreateGameObject(name).AddComponent<AudioSource>();
      source.SetClip(clip);
      source.SetLoop(true);
      sources.push_back(&source);
    }
  });
  // The layer made by the fixture belongs to the screen before, so this one gets its own.
  layer = &CreateGameObject("layer");
  // Being below the layer is what exempts this source from the pause.
  sources[3]->transform().SetParent(&layer->transform());
  sources[0]->Play();
  sources[1]->Play();
  sources[3]->Play();
  game.Step(30);
  pause.Begin(layer);
  EXPECT_FALSE(sources[0]->isPlaying());
  EXPECT_TRUE(sources[3]->isPlaying()) << "the ad's own sound plays";
  // Read after the pause began, to be compared once the ad is over.
  const float at = sources[0]->time();
  sources[1]->Stop();  // the game meanwhile stops one and starts another
  sources[2]->Play();
  // Begin paused what was playing at that moment; Hold extends the pause to the source the game
  // has started since. That source then plays on after End like the others, while the stopped one
  // stays silent.
  pause.Hold();
  EXPECT_FALSE(sources[2]->isPlaying());
  game.Step(30);
  pause.End();
  EXPECT_TRUE(sources[0]->isPlaying());
  // Exactly equal, not merely close: the position did not move during the 30 frames of the ad.
  EXPECT_EQ(sources[0]->time(), at);
  EXPECT_FALSE(sources[1]->isPlaying());
  EXPECT_TRUE(sources[2]->isPlaying());
}

}  // namespace
}  // namespace snail::test
