// Animation clips: frame pacing, waits for exact frames, sequences, wrap modes, colour and sorting.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>
#include <vector>

#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "support/HeadlessGame.h"

namespace snail::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Waits in a routine for one exact frame of a clip, as the game's waits do.
class FrameWaiter : public Behaviour<FrameWaiter> {
 public:
  // The routine keeps the pointer, so the clip has to live as long as the wait.
  void WaitFor(Clip* clip, FrameNumber frame) { StartCoroutine(Wait(clip, frame)); }
  bool reached = false;

 private:
  // The condition asks for equality, not for at least this frame. If playback skipped the number,
  // the routine would wait until the clip came round to it again, or for good.
  Routine Wait(Clip* clip, FrameNumber frame) {
    co_await wait::until([clip, frame] { return clip->currentFrame() == frame; });
    reached = true;
  }
};

// The tests call the clips between engine frames, after the draw pass: a frame asked for there is
// drawn in the next engine frame, and the clip moves on from the one after.
// Sends its clip back to `loopStart` each frame it stands at or past `loopEnd`, as the tutorial's
// loops do.
class Looper : public Behaviour<Looper> {
 public:
  Looper(Clip* clip, FrameNumber loopStart, FrameNumber loopEnd) : clip_(clip), start_(loopStart), end_(loopEnd) {}
  // Runs after the clip has moved on for this frame and before the result is drawn, so a clip that
  // has just reached the end is sent back without the end being seen.
  void Update() override {
    if (clip_->currentFrame() >= end_) clip_->GotoAndPlay(start_);
  }

 private:
  Clip* clip_;
  FrameNumber start_, end_;
};

struct ClipTest : ::testing::Test {
  HeadlessGame game;
  GameObject* object = nullptr;

  // A clip of `frames` blank frames at `fps`, on an object of a fresh screen.
  Clip& MakeClip(float fps, FrameNumber frames, std::vector<ClipSequence> sequences = {}) {
    // Filled in by the builder, which runs within LoadBuiltScreen. The member object is
    // overwritten as well, so after a second call it belongs to the newest clip.
    Clip* clip = nullptr;
    game.LoadBuiltScreen(40, [&] {
      object = &CreateGameObject("clip");
      clip = &object->AddComponent<Clip>(ClipAsset::Blank("test", fps, frames, std::move(sequences)));
    });
    return *clip;
  }
  // The clip's frame after each of `ticks` engine frames.
  std::vector<FrameNumber> Record(Clip& clip, int ticks) {
    // The first entry is what shows after one engine frame, not what the clip stood on before it.
    std::vector<FrameNumber> frames;
    for (int i = 0; i < ticks; ++i) {
      game.Step();
      frames.push_back(clip.currentFrame());
    }
    return frames;
  }
};

struct PaceCase {
  float fps;
  int ticksPerFrame;  // engine frames (at 60 per second) that each clip frame is shown for
};

TEST_F(ClipTest, VisitsEveryFrameNumberAtAnyRateAndStopsOnTheEndWhenPlayingOnce) {
  // 60 divided by the clip's rate gives the engine frames per clip frame: 3 at 20 and 2 at 30. At
  // 120 and 1000 the clip would have to skip numbers to keep time; it moves one frame per engine
  // frame instead and so plays slower than its rate.
  for (PaceCase c : {PaceCase{20, 3}, PaceCase{30, 2}, PaceCase{60, 1}, PaceCase{120, 1}, PaceCase{1000, 1}}) {
    SCOPED_TRACE(c.fps);
    Clip& clip = MakeClip(c.fps, 6);
    clip.SetWrapMode(Clip::WrapMode::Once);
    clip.Play();
    std::vector<FrameNumber> expected;
    // At a rate of 20 this gives 1, 1, 1, 2, 2, 2 and so on up to 6, which is 18 entries; the four
    // added below make it 22 ticks.
    for (FrameNumber f = 1; f <= 6; ++f) expected.insert(expected.end(), static_cast<std::size_t>(c.ticksPerFrame), f);
    expected.insert(expected.end(), 4, 6);  // then it rests on the end frame
    EXPECT_THAT(Record(clip, static_cast<int>(expected.size())), ElementsAreArray(expected));
    EXPECT_FALSE(clip.isPlaying());
  }
}

TEST_F(ClipTest, ARoutineWaitingForAnExactFrameAlwaysEnds) {
  // At a rate of 24, frame 81 comes after about 80 times 2.5, or 200, engine frames, and at the
  // faster rates after about 80, so the limit of 600 leaves ample room.
  for (float fps : {24.0f, 60.0f, 120.0f, 500.0f}) {
    SCOPED_TRACE(fps);
    Clip& clip = MakeClip(fps, 100);
    auto& waiter = object->AddComponent<FrameWaiter>();
    clip.Play();
    waiter.WaitFor(&clip, 81);
    EXPECT_TRUE(game.StepUntil([&] { return waiter.reached; }, 600));
  }
}

TEST_F(ClipTest, AClipStartedWhileTheScreenIsBuiltShowsItsFirstFrameBeforeMovingOn) {
  Clip* clip = nullptr;
  game.LoadBuiltScreen(41, [&] {
    clip = &CreateGameObject("intro").AddComponent<Clip>(ClipAsset::Blank("intro", 60, 3));
    clip->Play();
  });
  EXPECT_THAT(Record(*clip, 3), ElementsAre(1, 2, 3));
}

TEST_F(ClipTest, AJumpMadeInUpdateIsDrawnAtOnceSoALoopOfOneFrameHoldsItsPicture) {
  // In the second case the clip moves from 133 to 134, Update finds it at the end and sends it to
  // 131, and 131 is drawn in that same frame, so 134 is never recorded. With start and end both
  // 240, each step to 241 is undone in the same way and the picture holds.
  for (auto [loopStart, loopEnd, drawn] : {std::tuple{240u, 240u, std::vector<FrameNumber>{240, 240, 240, 240}},
                                           std::tuple{131u, 134u, std::vector<FrameNumber>{132, 133, 131, 132}}}) {
    Clip& clip = MakeClip(60, 300);
    object->AddComponent<Looper>(&clip, loopStart, loopEnd);
    clip.GotoAndPlay(loopStart);
    // Draws the start frame itself, 240 or 131; the recording begins with the frame after it.
    game.Step();
    EXPECT_THAT(Record(clip, 4), ElementsAreArray(drawn));
  }
}

TEST_F(ClipTest, WrapModesLoopStopOnTheEndOrPlayOnPastTheSequence) {
  struct Case {
    Clip::WrapMode mode;
    std::vector<FrameNumber> frames;
  };
  // Eight ticks are twice the length of the four-frame sequence, enough for one full repeat when
  // looping and for the other two modes to come to rest.
  const std::vector<Case> cases{
      {Clip::WrapMode::Loop, {3, 4, 5, 6, 3, 4, 5, 6}},
      {Clip::WrapMode::Once, {3, 4, 5, 6, 6, 6, 6, 6}},
      // Past the sequence's end frame 6 on to the asset's last frame, 9.
      {Clip::WrapMode::PlayOn, {3, 4, 5, 6, 7, 8, 9, 9}},
  };
  for (const Case& c : cases) {
    Clip& clip = MakeClip(60, 9, {{"break", 3, 6}});
    clip.SetWrapMode(c.mode);
    // Play is not called here: by default, selecting a sequence also starts it.
    ASSERT_TRUE(clip.SetSequence("break"));
    EXPECT_EQ(clip.currentFrame(), 3u);
    EXPECT_THAT(Record(clip, 8), ElementsAreArray(c.frames));
    // Once has stopped on 6 and PlayOn on 9 by now. The end frame below is still the sequence's
    // own, even after PlayOn has run past it.
    EXPECT_EQ(clip.isPlaying(), c.mode == Clip::WrapMode::Loop);
    EXPECT_EQ(clip.endFrame(), 6u);
  }
}

TEST_F(ClipTest, OncePlayingStopsAsItArrivesOnTheEndFrame) {
  Clip& clip = MakeClip(60, 4);
  clip.SetWrapMode(Clip::WrapMode::Once);
  clip.Play();
  // Three frames draw 1, 2 and 3. The fourth reaches the end and stops in the same frame, so code
  // watching isPlaying learns of it without a frame's delay.
  game.Step(3);
  EXPECT_EQ(clip.currentFrame(), 3u);
  EXPECT_TRUE(clip.isPlaying());
  game.Step();
  EXPECT_EQ(clip.currentFrame(), 4u);
  EXPECT_FALSE(clip.isPlaying());
}

TEST_F(ClipTest, ASequenceSelectedForTheNextPlayStartsOnlyWhenPlayed) {
  Clip& clip = MakeClip(60, 20, {{"open", 5, 9}, {"closed", 10, 14}});
  clip.GotoAndPlay(2);
  game.Step(3);
  ASSERT_EQ(clip.currentFrame(), 4u);

  // The new start and end apply at once, but the clip stops and keeps showing frame 4 of the old
  // range. Play then jumps to 10 within the call, before another frame is drawn.
  ASSERT_TRUE(clip.SetSequence("closed", Clip::SequenceStart::OnNextPlay));
  game.Step(3);
  EXPECT_EQ(clip.currentFrame(), 4u);
  EXPECT_FALSE(clip.isPlaying());
  EXPECT_EQ(clip.startFrame(), 10u);
  EXPECT_EQ(clip.endFrame(), 14u);
  clip.Play();
  EXPECT_EQ(clip.currentFrame(), 10u);
  EXPECT_TRUE(clip.isPlaying());

  ASSERT_TRUE(clip.SetSequence("open"));  // at once
  EXPECT_EQ(clip.currentFrame(), 5u);
  EXPECT_TRUE(clip.isPlaying());
  EXPECT_EQ(clip.currentSequence().name, "open");
}

TEST_F(ClipTest, AnUnknownSequenceIsLoggedAndChangesNothing) {
  Clip& clip = MakeClip(60, 20, {{"idle", 1, 10}, {"forward ", 11, 20}});
  ASSERT_TRUE(clip.SetSequence("idle"));
  EXPECT_FALSE(clip.SetSequence("forward"));  // the stored name ends in a blank
  EXPECT_EQ(clip.currentSequence().name, "idle");
  EXPECT_TRUE(game.log().HasPart("no sequence \"forward\""));
  // Names are compared character for character; the blank at the end is part of the name and has
  // to be given.
  EXPECT_TRUE(clip.SetSequence("forward "));
}

TEST_F(ClipTest, EveryAssetHasADefaultSequenceOverAllItsFrames) {
  Clip& clip = MakeClip(60, 12, {{"idle", 1, 4}});
  // The default is the one selected at first, even though the asset brings a sequence of its own.
  EXPECT_EQ(clip.currentSequence(), (ClipSequence{"Default", 1, 12}));
  // Ranges are checked when the asset is made: 13 lies past the last frame, 12; 5 to 4 runs
  // backwards; and an asset without frames is refused.
  EXPECT_THROW(ClipAsset::Blank("bad", 60, 12, {{"past the end", 10, 13}}), std::invalid_argument);
  EXPECT_THROW(ClipAsset::Blank("bad", 60, 12, {{"backwards", 5, 4}}), std::invalid_argument);
  EXPECT_THROW(ClipAsset::Blank("bad", 60, 0), std::invalid_argument);
}

TEST_F(ClipTest, GoingToAFrameStopsOrPlaysThereWithinTheAssetsFrames) {
  struct Case {
    FrameNumber requested, shown;
  };
  Clip& clip = MakeClip(60, 10);
  // Frames count from 1, so 0 becomes 1 and 99 becomes the last frame, 10; 2 and 10 are taken as
  // they are.
  for (Case c : {Case{2, 2}, Case{0, 1}, Case{10, 10}, Case{99, 10}}) {
    SCOPED_TRACE(c.requested);
    clip.GotoAndStop(c.requested);
    EXPECT_EQ(clip.currentFrame(), c.shown);
    game.Step(2);
    EXPECT_EQ(clip.currentFrame(), c.shown);
    EXPECT_FALSE(clip.isPlaying());
  }
  clip.GotoAndPlay(5);
  // Draws 5, 6 and 7: the frame asked for is shown first and counts as one of the three.
  game.Step(3);
  EXPECT_EQ(clip.currentFrame(), 7u);
}

TEST_F(ClipTest, PauseHoldsTheFrameAndStopGoesBackToTheSequenceStart) {
  Clip& clip = MakeClip(60, 20, {{"run", 5, 15}});
  clip.SetSequence("run");
  // Draws 5, 6, 7 and 8. When Play resumes after the pause, the next frame is 9: 8 is not shown
  // anew, and the sequence does not start over.
  game.Step(4);
  clip.Pause();
  game.Step(3);
  EXPECT_EQ(clip.currentFrame(), 8u);
  clip.Play();
  game.Step();
  EXPECT_EQ(clip.currentFrame(), 9u);
  clip.Stop();
  // Stop returns to 5, the start of the sequence, not to the asset's first frame, and does so
  // within the call.
  EXPECT_EQ(clip.currentFrame(), 5u);
  EXPECT_FALSE(clip.isPlaying());
}

TEST_F(ClipTest, PlayingAPlayingClipEveryFrameDoesNotHoldItBack) {
  // At a rate of 30 each frame is shown twice, so eight steps give 1, 1, 2, 2, 3, 3, 4, 4. If Play
  // started the current frame's time over, the clip would fall behind or never move.
  Clip& clip = MakeClip(30, 10);
  clip.Play();
  for (int i = 0; i < 8; ++i) {
    clip.Play();
    game.Step();
  }
  EXPECT_EQ(clip.currentFrame(), 4u);
}

TEST_F(ClipTest, AClipOnAnInactiveObjectStandsStill) {
  Clip& clip = MakeClip(60, 10);
  clip.Play();
  game.Step(2);
  // The three inactive frames are not made up for later: the clip goes on from 2 to 3 and 4.
  object->SetActive(false);
  game.Step(3);
  EXPECT_EQ(clip.currentFrame(), 2u);
  object->SetActive(true);
  game.Step(2);
  EXPECT_EQ(clip.currentFrame(), 4u);
}

TEST_F(ClipTest, AColourIsTheClipsOwnUnlessShared) {
  const Color tint{1, 0.5f, 0.25f, 1}, fade{1, 1, 1, 0.15f};
  Clip& body = MakeClip(60, 4);
  // Both clips use the same asset, yet the tint set below stays with the body, so colour belongs
  // to the clip and not to the asset.
  Clip& antenna = CreateGameObject("antenna").AddComponent<Clip>(body.asset());
  body.SetColor(tint);
  EXPECT_EQ(antenna.colorMultiplier(), Color::White());

  // From here on the two clips have one colour between them: the antenna takes on the body's tint,
  // and what is then set on the antenna shows on the body, offset included.
  antenna.ShareColorWith(body);
  EXPECT_TRUE(antenna.SharesColorWith(body));
  EXPECT_EQ(antenna.colorMultiplier(), tint);
  antenna.SetColor(Color::White(), Color{0.1f, 0, 0, 0});
  EXPECT_EQ(body.colorMultiplier(), Color::White());
  EXPECT_EQ(body.colorOffset(), (Color{0.1f, 0, 0, 0}));

  // A colour of its own leaves the clip it shared with as it was.
  body.SetOwnColor(fade);
  EXPECT_EQ(body.colorMultiplier(), fade);
  EXPECT_EQ(antenna.colorMultiplier(), Color::White());
  // The link ends for both sides, although it was the body, the clip shared with, that took a
  // colour of its own.
  EXPECT_FALSE(antenna.SharesColorWith(body));
}

TEST_F(ClipTest, CopiesOfATemplateGetTheirOwnColour) {
  // The clip itself is not needed; the call puts up a screen for the objects below.
  MakeClip(60, 4);
  GameObject& barrier = CreateTemplate("barrier");
  barrier.AddComponent<Clip>(ClipAsset::Blank("barrier", 30, 8)).SetColor(Color{1, 0, 0, 1});
  Clip* first = Instantiate(barrier, {0, 0, 0}, {}).GetComponent<Clip>();
  Clip* second = Instantiate(barrier, {100, 0, 0}, {}).GetComponent<Clip>();
  // A change to one copy must reach neither the other nor the template; otherwise barriers made
  // later would come out black.
  first->SetColor(Color::Black());
  EXPECT_EQ(second->colorMultiplier(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(barrier.GetComponent<Clip>()->colorMultiplier(), (Color{1, 0, 0, 1}));
}

TEST_F(ClipTest, SortingLayerAndOrderApplyAndAnUnknownLayerIsLogged) {
  Clip& clip = MakeClip(60, 4);
  EXPECT_EQ(clip.sortingLayerName(), "Default");
  ASSERT_TRUE(clip.SetSortingLayer("Background"));
  clip.SetSortingOrder(2);
  // Reload comes after both settings, to show that it keeps them.
  clip.Reload();
  EXPECT_EQ(clip.sortingLayerName(), "Background");
  EXPECT_EQ(clip.sortingOrder(), 2);
  // A refused layer returns false and leaves the earlier one in place; it does not fall back to
  // Default.
  EXPECT_FALSE(clip.SetSortingLayer("Sky"));
  EXPECT_EQ(clip.sortingLayerName(), "Background");
  EXPECT_TRUE(game.log().HasPart("Unknown sorting layer \"Sky\""));
}

}  // namespace
}  // namespace snail::test
