// The friend's lane in a two-phone race, on the real race screen: it stands where the friend's
// phone drew it, in the looks it has there, whatever this phone's fingers do on it; and this
// phone's own lane, as a snapshot, shows on the friend's lane as it is.
#include <gtest/gtest.h>

#include "platform/anim/Clip.h"
#include "race/RemoteLane.h"
#include "support/race/RaceFixture.h"

namespace snail::test {
namespace {

using race_message::Snapshot;

// Each test races two lanes on this phone and hands lane 1 to a RemoteLane, so what arrives by
// Show can be compared with what that lane's snail does.
class RemoteLanes : public RaceFixture {
 protected:
  // Waits for the start before adding the component, so lane 1 is first set up as an ordinary
  // lane. The wait is an EXPECT because an ASSERT cannot be used in a function that returns a
  // value.
  RemoteLane& StartWithFriendOnLane1() {
    StartRace({.players = 2});
    EXPECT_TRUE(game.StepUntil([] { return gameManager::HasStarted(); }));
    return slot(1).gameObject().AddComponent<RemoteLane>();
  }
  float localX(int lane) const { return snail(lane).transform().localPosition().x; }
};

TEST_F(RemoteLanes, TheFriendsLaneStandsWhereItWasDrawnWhateverThisPhonesFingersDo) {
  RemoteLane& remote = StartWithFriendOnLane1();
  // Checked before any Show or further frame: adding the component is enough to put the lane's
  // controls away.
  EXPECT_FALSE(bar(1).isActive());
  EXPECT_FALSE(slot(1).MyButtonController->gameObject().activeSelf());
  EXPECT_FALSE(wheel(1).gameObject().activeSelf());
  for (int frame = 0; frame < 60; ++frame) {
    // Five units a frame is 300 a second at 60 frames, in step with the velocity sent; frame 59
    // stands at 295.
    const float position = 5.0f * static_cast<float>(frame);
    remote.Show({position, 300, SnailAnimState::Forward, 0});
    if (frame % 10 == 0) PressButton(1);
    if (frame % 10 == 5) ReleaseButton(1);
    game.Step();
    ASSERT_FLOAT_EQ(localX(1), position) << "frame " << frame;
  }
}

TEST_F(RemoteLanes, TheFriendsLaneTakesTheMoveAndLooksItWasDrawnIn) {
  RemoteLane& remote = StartWithFriendOnLane1();
  struct Look {
    SnailAnimState anim;
    std::uint8_t flags;
  };
  // All four looks go onto the same lane in turn, so each must also undo the one before: the last,
  // with no flags, needs the alpha back at 1 after 0.15.
  const Look looks[] = {
      {SnailAnimState::Hide, Snapshot::kHidden},
      {SnailAnimState::Idle, Snapshot::kShielded | Snapshot::kSpeeded},
      {SnailAnimState::Forward, Snapshot::kInvisible},
      {SnailAnimState::Idle, 0},
  };
  for (const Look& look : looks) {
    SCOPED_TRACE(static_cast<int>(look.anim) * 100 + look.flags);
    remote.Show({100, 0, look.anim, look.flags});
    game.Step();
    SnailController& s = snail(1);
    EXPECT_EQ(anim(1).currentAnimState, look.anim);
    EXPECT_EQ(s.isHidden, (look.flags & Snapshot::kHidden) != 0);
    EXPECT_EQ(s.Shield->activeSelf(), (look.flags & Snapshot::kShielded) != 0);
    EXPECT_EQ(s.Speeder->activeSelf(), (look.flags & Snapshot::kSpeeded) != 0);
    EXPECT_NEAR(s.myClip->colorMultiplier().a, (look.flags & Snapshot::kInvisible) ? 0.15f : 1.0f, 0.001f);
    EXPECT_EQ(RemoteLane::SnapshotOf(slot(1)).flags, look.flags) << "and reads back as it was drawn";
  }
}

TEST_F(RemoteLanes, ThisPhonesOwnLaneShowsOnTheFriendsLaneAsItIs) {
  RemoteLane& remote = StartWithFriendOnLane1();
  PassBarWithWhite(0);
  for (int i = 0; i < 6; ++i) Tap(0);
  snail(0).ShieldBonus();
  game.Step();
  const Snapshot own = RemoteLane::SnapshotOf(slot(0));
  // Rules out a snail that never moved, for which the position comparisons here would pass as 0
  // against 0.
  EXPECT_GT(own.position, 0);
  EXPECT_FLOAT_EQ(own.position, localX(0));
  EXPECT_FLOAT_EQ(own.velocity, vx(0));
  EXPECT_EQ(own.flags, Snapshot::kShielded);
  remote.Show({own.position, own.velocity, own.anim, own.flags});
  game.Step();
  EXPECT_FLOAT_EQ(localX(1), own.position);
  EXPECT_TRUE(snail(1).Shield->activeSelf());
}

}  // namespace
}  // namespace snail::test
