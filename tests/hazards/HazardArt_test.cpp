// The hazard and bonus clips carry the frames and sequences the game waits for, and every picture
// that should show something draws something.
#include <gtest/gtest.h>

#include "art/hazards/HazardArt.h"
#include "hazards/FalController.h"
#include "platform/render/draw/Canvas.h"

namespace snail::test {
namespace {

bool Draws(const Picture* picture) {
  if (!picture || !picture->draw) return false;
  DrawList list;
  Canvas canvas(list);
  picture->draw(canvas);
  return list.triangleCount() > 0;
}

TEST(HazardArt, TheFalconRestsAndPausesOnEmptyFramesAndShowsItselfOnTheWayToTheHit) {
  const ClipAssetPtr falcon = HazardArt::Falcon();
  ASSERT_GT(falcon->frameCount(), FalController::kHitFrame);
  EXPECT_EQ(HazardArt::kFalconFlyOverEnd, FalController::kFlyOverEndFrame);
  EXPECT_EQ(HazardArt::kFalconHitFrame, FalController::kHitFrame);
  // Nothing shows while the falcon waits on frame 1, pauses on 50 without a victim, or has left.
  for (FrameNumber blank : {FrameNumber{1}, FalController::kFlyOverEndFrame, falcon->frameCount()})
    EXPECT_FALSE(Draws(falcon->picture(blank))) << blank;
  for (FrameNumber f :
       {FrameNumber{2}, FrameNumber{25}, FrameNumber{49}, FrameNumber{51}, FalController::kHitFrame, FrameNumber{90}})
    EXPECT_TRUE(Draws(falcon->picture(f))) << f;
}

TEST(HazardArt, TheBarriersBreakEndsOneFrameBeforeTheClipsLast) {
  const ClipAssetPtr barrier = HazardArt::Barrier();
  const ClipSequence* breakSequence = barrier->FindSequence(HazardArt::kBarrierSequence);
  ASSERT_NE(breakSequence, nullptr);
  EXPECT_EQ(breakSequence->startFrame, 1u);  // the standing look
  // Playing on past the sequence's end shows a frame number beyond it: the barrier is then removed.
  EXPECT_EQ(barrier->frameCount(), breakSequence->endFrame + 1);
  EXPECT_TRUE(Draws(barrier->picture(1)));
  EXPECT_FALSE(Draws(barrier->picture(barrier->frameCount())));
}

TEST(HazardArt, EveryBonusPictureDrawsAtRestAndThroughItsPickup) {
  std::vector<ClipAssetPtr> clips = {HazardArt::BonusHalf(0), HazardArt::BonusHalf(1), HazardArt::BonusRim()};
  for (int kind = 0; kind < HazardArt::kBonusKinds; ++kind) clips.push_back(HazardArt::BonusIcon(kind));
  for (const ClipAssetPtr& clip : clips) {
    SCOPED_TRACE(clip->name());
    EXPECT_EQ(clip->frameCount(), HazardArt::kBonusFrameCount);
    for (FrameNumber f = 1; f < clip->frameCount(); ++f) EXPECT_TRUE(Draws(clip->picture(f))) << f;
  }
  EXPECT_NE(HazardArt::BonusHalf(0), HazardArt::BonusHalf(1));
}

}  // namespace
}  // namespace snail::test
