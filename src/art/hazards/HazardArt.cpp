// The hazard and bonus clips: one picture per frame, each drawing its moment of the animation.
#include "art/hazards/HazardArt.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "art/hazards/HazardDrawings.h"
#include "platform/render/draw/Canvas.h"

namespace snail::HazardArt {

namespace {

constexpr float kPi = 3.14159265f;

std::string FrameName(const char* clip, FrameNumber f) { return std::string(clip) + " " + std::to_string(f); }

// --- the falcon's path, in picture units around its object ---
// Fly-over: from far left to far right across the view, dipping low over the snails.
constexpr FrameNumber kFlyOverFirst = 2;
constexpr FrameNumber kFlyOverLast = kFalconFlyOverEnd - 1;
constexpr float kFlyOverReach = 2600;
// The dive from high on the right onto the hit point, then the pull-away up to the left. The
// victim lies in the direction (−2, −1) from the falcon's object at every zoom (the attack puts the
// falcon 200 ahead of it and 100 above, and zooming only scales the picture), so the dive runs
// along that line and passes over the victim however far the camera has zoomed out.
constexpr Vector2 kDiveStart{1400, 700};
constexpr Vector2 kLeaveEnd{-1700, 1300};
constexpr FrameNumber kLeaveLast = kFalconFrameCount - 1;
// The falcon's own scale on its canvas.
constexpr float kBirdScale = 1.3f;

void FalconFrame(Canvas& c, FrameNumber f) {
  using HazardDrawings::FalconPose;
  c.Translate(kFalconCanvas / 2);
  const float beat = 0.5f + 0.5f * std::sin(2 * kPi * static_cast<float>(f) / 8.0f);
  if (f >= kFlyOverFirst && f <= kFlyOverLast) {
    const float u = static_cast<float>(f - kFlyOverFirst) / static_cast<float>(kFlyOverLast - kFlyOverFirst);
    const float x = -kFlyOverReach + 2 * kFlyOverReach * u;
    const float y = 160 - 220 * std::sin(kPi * u);
    const float slope = -220 * kPi * std::cos(kPi * u) / (2 * kFlyOverReach);
    HazardDrawings::Falcon(c, {x, y}, kBirdScale, std::atan(slope) * 180 / kPi, beat, FalconPose::Flap, 1, 1);
    return;
  }
  const Vector2 hit = kFalconHitPoint + Vector2{30, 40};  // the body sits above the struck point
  if (f > kFalconFlyOverEnd && f <= kFalconHitFrame) {
    // Accelerating down the line, wings folded, nose first.
    const float u = static_cast<float>(f - kFalconFlyOverEnd) / static_cast<float>(kFalconHitFrame - kFalconFlyOverEnd);
    const Vector2 p = kDiveStart + (hit - kDiveStart) * (u * u);
    const Vector2 d = hit - kDiveStart;
    const float heading = std::atan2(d.y, d.x) * 180 / kPi;
    const bool striking = f >= kFalconHitFrame - 3;
    HazardDrawings::Falcon(c, p, kBirdScale, striking ? heading + 180 + 20 : heading + 180, beat,
                           striking ? FalconPose::Strike : FalconPose::Dive, -1, 1);
    return;
  }
  if (f > kFalconHitFrame && f <= kLeaveLast) {
    // The puff and feathers at the struck point, the falcon beating away up to the left.
    const float u = static_cast<float>(f - kFalconHitFrame) / static_cast<float>(kLeaveLast - kFalconHitFrame);
    HazardDrawings::FalconHit(c, kFalconHitPoint, 1.0f, std::min(1.0f, u * 1.6f));
    const Vector2 p = hit + (kLeaveEnd - hit) * (u * u);
    const FalconPose pose = f < kFalconHitFrame + 4 ? FalconPose::Strike : FalconPose::Flap;
    HazardDrawings::Falcon(c, p, kBirdScale, -25 * u, beat, pose, -1, 1);
  }
}

// --- the bonus pickup's frames: 1 at rest, then the pickup from t = 0 to 1 ---
float BonusPhase(FrameNumber f) { return static_cast<float>(f - 1) / static_cast<float>(kBonusFrameCount - 1); }
constexpr Vector2 kTokenSize{2 * kBonusRadius + 20, 2 * kBonusRadius + 20};
// The icons are drawn at their own size and scaled onto the token.
constexpr Vector2 kIconSize{110, 110};

ClipAssetPtr BonusClip(const char* name, Vector2 size, const std::function<void(Canvas&, float)>& draw) {
  std::vector<PicturePtr> frames;
  for (FrameNumber f = 1; f <= kBonusFrameCount; ++f) {
    const float t = BonusPhase(f);
    frames.push_back(MakePicture(FrameName(name, f), size, {0.5f, 0.5f}, [draw, t](Canvas& c) { draw(c, t); }));
  }
  return std::make_shared<ClipAsset>(name, kBonusFramesPerSecond, std::move(frames));
}

}  // namespace

ClipAssetPtr Falcon() {
  static const ClipAssetPtr asset = [] {
    std::vector<PicturePtr> frames;
    frames.reserve(kFalconFrameCount);
    for (FrameNumber f = 1; f <= kFalconFrameCount; ++f) {
      // Resting, paused after the fly-over, and gone: nothing to draw.
      const bool blank = f == 1 || f == kFalconFlyOverEnd || f == kFalconFrameCount;
      frames.push_back(blank ? nullptr
                             : MakePicture(FrameName("falcon", f), kFalconCanvas, {0.5f, 0.5f},
                                           [f](Canvas& c) { FalconFrame(c, f); }));
    }
    return std::make_shared<ClipAsset>("falcon", kFalconFramesPerSecond, std::move(frames));
  }();
  return asset;
}

ClipAssetPtr Barrier() {
  static const ClipAssetPtr asset = [] {
    std::vector<PicturePtr> frames;
    for (FrameNumber f = 1; f <= kBarrierBreakEnd; ++f) {
      const float t = static_cast<float>(f - 1) / static_cast<float>(kBarrierBreakEnd - 1);
      // The last picture of the break still shows the dust settling.
      const float shown = std::min(t, 0.96f);
      frames.push_back(MakePicture(FrameName("barrier", f), kBarrierSize, {0.5f, kBarrierPivotHeight / kBarrierSize.y},
                                   [shown](Canvas& c) { HazardDrawings::Barrier(c, kBarrierSize, shown); }));
    }
    frames.push_back(nullptr);  // beyond the sequence: the barrier is gone
    return std::make_shared<ClipAsset>("barrier", kBarrierFramesPerSecond, std::move(frames),
                                       std::vector<ClipSequence>{{kBarrierSequence, 1, kBarrierBreakEnd}});
  }();
  return asset;
}

ClipAssetPtr BonusHalf(int side) {
  static const ClipAssetPtr halves[2] = {
      BonusClip("bonus half left", kTokenSize,
                [](Canvas& c, float t) { HazardDrawings::BonusHalf(c, kTokenSize, 0, std::sin(kPi * t)); }),
      BonusClip("bonus half right", kTokenSize,
                [](Canvas& c, float t) { HazardDrawings::BonusHalf(c, kTokenSize, 1, std::sin(kPi * t)); }),
  };
  return halves[side == 0 ? 0 : 1];
}

ClipAssetPtr BonusRim() {
  static const ClipAssetPtr asset =
      BonusClip("bonus rim", kTokenSize, [](Canvas& c, float t) { HazardDrawings::BonusRim(c, kTokenSize, t); });
  return asset;
}

ClipAssetPtr BonusIcon(int kind) {
  static const ClipAssetPtr icons[kBonusKinds] = {
      BonusClip("bonus invisibility", kIconSize,
                [](Canvas& c, float t) { HazardDrawings::BonusIcon(c, kIconSize, 0, t); }),
      BonusClip("bonus shield", kIconSize, [](Canvas& c, float t) { HazardDrawings::BonusIcon(c, kIconSize, 1, t); }),
      BonusClip("bonus speeder", kIconSize, [](Canvas& c, float t) { HazardDrawings::BonusIcon(c, kIconSize, 2, t); }),
      BonusClip("bonus wheel", kIconSize, [](Canvas& c, float t) { HazardDrawings::BonusIcon(c, kIconSize, 3, t); }),
  };
  return icons[kind >= 0 && kind < kBonusKinds ? kind : 0];
}

}  // namespace snail::HazardArt
