// The pictures and clips of the race's hazards and bonuses: the falcon, the barrier, and the bonus
// pickup with its two halves, its rim and the four bonus icons. Each is made once and shared.
#pragma once

#include "platform/anim/ClipAsset.h"
#include "platform/core/Vector.h"

namespace snail::HazardArt {

// --- the falcon ---
// Frames 1 … 50 fly over (frames 1 and 50 show nothing: the clip rests and pauses there), the dive
// runs from 51 and hits on 81, then the falcon pulls away; the last frame shows nothing again.
inline constexpr float kFalconFramesPerSecond = 60;
inline constexpr FrameNumber kFalconFlyOverEnd = 50;
inline constexpr FrameNumber kFalconHitFrame = 81;
inline constexpr FrameNumber kFalconFrameCount = 112;
// The falcon's pictures are drawn for an orthographic size of 650 (its controller scales it by
// size / 650); one picture covers this much around the falcon's object, in picture units.
inline constexpr Vector2 kFalconCanvas{4000, 2600};
// Where, relative to the falcon's object, the dive ends: the middle of a snail the attack placed the
// falcon 200 ahead of and 100 above, at an orthographic size of about 260.
inline constexpr Vector2 kFalconHitPoint{-500, -250};
ClipAssetPtr Falcon();

// --- the barrier: its one sequence starts on the standing look and ends on the last picture of
// the break; one blank frame lies beyond it, so a clip that plays on past the sequence's end (the
// kit's PlayOn) shows the frame number moving past the end frame when the break is over.
inline constexpr float kBarrierFramesPerSecond = 30;
inline constexpr FrameNumber kBarrierBreakEnd = 11;
inline constexpr const char* kBarrierSequence = "break";
// World units; the pivot lies on the middle line, 60 above the foot of the posts, at the height of
// the lane-0 snail's middle the barrier stands at.
inline constexpr Vector2 kBarrierSize{220, 270};
inline constexpr float kBarrierPivotHeight = 60;
ClipAssetPtr Barrier();

// --- the bonus pickup: a round token split into two halves, a rim over them and one icon in the
// middle. Every clip rests on frame 1 and its "Default" sequence is the pickup animation.
inline constexpr float kBonusFramesPerSecond = 24;
inline constexpr FrameNumber kBonusFrameCount = 12;
// World units.
inline constexpr float kBonusRadius = 75;
// The halves are white, so the player's colour tints them true; side 0 is the left half.
ClipAssetPtr BonusHalf(int side);
ClipAssetPtr BonusRim();
// By bonus index: 0 invisibility (a winking eye), 1 shield, 2 speeder (a lightning bolt),
// 3 wheel (a small colour wheel).
inline constexpr int kBonusKinds = 4;
ClipAssetPtr BonusIcon(int kind);

}  // namespace snail::HazardArt
