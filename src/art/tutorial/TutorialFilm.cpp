// The tutorial film's script: keyframes per frame for the snails, the colour bar, the barrier, the
// falcon and the bonuses, and the guide's pictures (hand, touch ring, glow, caption band).
#include "art/tutorial/TutorialFilm.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <span>

#include "art/hazards/HazardArt.h"
#include "art/race/RaceArt.h"
#include "platform/render/draw/Canvas.h"

namespace snail::TutorialFilm {

namespace {

struct Key {
  float frame, value;
};

// Straight lines between the keys; before the first and after the last the value stands still.
float Track(std::span<const Key> keys, float frame) {
  if (frame <= keys.front().frame) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (frame <= keys[i].frame) {
      const Key& a = keys[i - 1];
      const Key& b = keys[i];
      const float t = b.frame > a.frame ? (frame - a.frame) / (b.frame - a.frame) : 1;
      return a.value + (b.value - a.value) * t;
    }
  }
  return keys.back().value;
}

// The player's snail: one push per tap loop, a fart off each green tap, the charge that breaks the
// barrier, still while hidden, then the run through the bonuses to the finish. Each stretch keeps
// the snail in the camera's view as the script moves it (1600 from loop 5, 2500 from 11, 3000 from 18).
constexpr Key kSnailX[] = {
    {0, 150},    {185, 150},  {205, 470},  {220, 470},  {230, 640},  {240, 760},  {250, 880},  {260, 1060},
    {270, 1150}, {284, 1170}, {352, 1170}, {366, 1440}, {378, 1470}, {388, 1660}, {398, 1820}, {408, 2050},
    {418, 2250}, {480, 2250}, {513, 2330}, {538, 2400}, {550, 2450}, {560, 2500}, {570, 2560}, {580, 2620},
    {590, 2690}, {600, 2770}, {630, 2840}, {677, 2840}, {711, 3250}, {716, 3300},
};
// The computer: ahead at first, caught up by the charge, behind at the finish.
constexpr Key kOpponentX[] = {
    {0, 150},    {185, 150},  {205, 400},  {230, 620},  {260, 960},  {284, 1120}, {352, 1270}, {378, 1400},
    {398, 1800}, {418, 2350}, {480, 2420}, {600, 2650}, {677, 2740}, {711, 3060}, {716, 3100},
};

// The knob's swing before and in loop 0: one period of 50 frames, green (beyond 0.6) over the
// first 18 of them, so the window 131 … 149 is the knob crossing green and the loop 131 … 181
// joins up without a jump.
float KnobSwing(float frame) {
  const float p = std::fmod(std::fmod(frame - 131, 50.0f) + 50.0f, 50.0f);
  if (p < 9) return 0.6f + 0.4f * p / 9;
  if (p < 18) return 1.0f - 0.4f * (p - 9) / 9;
  if (p < 34) return 0.6f - 0.6f * (p - 18) / 16;
  return 0.6f * (p - 34) / 16;
}

// A stretch of the snail clip: from a film frame on, play a sequence (looping or holding its last frame).
struct Act {
  float from, to;
  FrameNumber start, end;
  bool loop;
};
FrameNumber SnailSequenceFrame(std::initializer_list<Act> acts, float frame) {
  for (const Act& act : acts) {
    if (frame < act.from || frame >= act.to) continue;
    const auto length = static_cast<float>(act.end - act.start + 1);
    const float into = frame - act.from;
    const float step = act.loop ? std::fmod(into, length) : std::min(into, length - 1);
    return act.start + static_cast<FrameNumber>(step);
  }
  return 1 + static_cast<FrameNumber>(std::fmod(frame, 30.0f));  // idle
}

// RaceArt's snail sequences, as [start, end].
constexpr FrameNumber kForward[2] = {31, 45};
constexpr FrameNumber kFart[2] = {76, 105};
constexpr FrameNumber kHide[2] = {106, 120};
constexpr FrameNumber kUnhide[2] = {121, 135};
constexpr FrameNumber kCharging[2] = {166, 185};
constexpr FrameNumber kBreak[2] = {186, 200};

Act Push(float from) { return {from, from + 15, kForward[0], kForward[1], false}; }

}  // namespace

ClipAssetPtr Clip() {
  static const ClipAssetPtr clip = ClipAsset::Blank("tutorial", kFramesPerSecond, kFrameCount);
  return clip;
}

Pose PoseAt(FrameNumber frameNumber) {
  const float f = static_cast<float>(std::clamp<FrameNumber>(frameNumber, 1, kFrameCount));
  Pose pose;
  pose.snailX = Track(kSnailX, f);
  pose.opponentX = Track(kOpponentX, f);
  pose.snailFrame = SnailSequenceFrame(
      {
          {185, 212, kFart[0], kFart[1], false},
          {220, 235, kFart[0], kFart[1], false},
          Push(230),
          Push(240),
          Push(250),
          Push(260),
          {270, 284, kForward[0], kForward[1], false},
          {284, 352, kCharging[0], kCharging[1], true},
          {352, 367, kBreak[0], kBreak[1], false},
          {379, 398, kFart[0], kFart[1], false},
          Push(398),
          Push(408),
          {418, 480, kHide[0], kHide[1], false},
          {480, 495, kUnhide[0], kUnhide[1], false},
          Push(513),
          Push(538),
          Push(550),
          Push(560),
          Push(570),
          Push(580),
          Push(590),
          {600, 630, kForward[0], kForward[1], true},
          {677, 716, kForward[0], kForward[1], true},
      },
      f);
  const bool opponentMoving = Track(kOpponentX, f + 1) > pose.opponentX + 0.5f;
  pose.opponentFrame = opponentMoving ? kForward[0] + static_cast<FrameNumber>(std::fmod(f, 15.0f))
                                      : 1 + static_cast<FrameNumber>(std::fmod(f, 30.0f));

  // The colour bar: loop 0 over the start line; loop 1 with the knob resting in green (its window
  // 210 … 220 covers the whole loop 214 … 220); loop 8 held in green on frame 378.
  if (f >= 60 && f < 200) {
    pose.barShown = std::clamp((f - 60) / 15, 0.0f, 1.0f) * std::clamp((200 - f) / 8, 0.0f, 1.0f);
    pose.knob = f < 183 ? KnobSwing(f) : 0.8f;  // a tap on green stops the knob there
  } else if (f >= 200 && f < 228) {
    pose.barShown = std::clamp((f - 200) / 6, 0.0f, 1.0f) * std::clamp((228 - f) / 6, 0.0f, 1.0f);
    pose.knob = Track(std::array<Key, 4>{{{200, 0.1f}, {210, 0.62f}, {214, 0.8f}, {220, 0.8f}}}, f);
  } else if (f >= 356 && f < 388) {
    pose.barShown = std::clamp((f - 356) / 6, 0.0f, 1.0f) * std::clamp((388 - f) / 6, 0.0f, 1.0f);
    pose.knob = Track(std::array<Key, 3>{{{356, 0.05f}, {376, 0.62f}, {378, 0.75f}}}, f);
  }

  // The barrier stands in the snail's way until the full charge breaks it.
  pose.barrierShown = f < 352 + static_cast<float>(HazardArt::kBarrierBreakEnd) + 4;
  pose.barrierFrame =
      f < 352 ? 1 : std::min<FrameNumber>(HazardArt::kBarrierBreakEnd, 1 + static_cast<FrameNumber>(f - 352));
  pose.chargeGlow = f >= 284 && f < 352 ? 0.6f + 0.6f * (f - 284) / 68 : 0;

  // The falcon comes over while the snail hides (loop 13: 418 … 480, repeating 450 … 480).
  if (f >= 418 && f < 480)
    pose.falconFrame =
        2 + static_cast<FrameNumber>((f - 418) * static_cast<float>(HazardArt::kFalconFlyOverEnd - 3) / 62);

  // The bonuses: the first to grab in loop 22, the second in loop 23; each plays its pickup once grabbed.
  const auto pickup = [](float since) {
    return std::min<FrameNumber>(HazardArt::kBonusFrameCount,
                                 1 + static_cast<FrameNumber>(std::max(0.0f, since) / 1.25f));
  };
  pose.bonusShown[0] = f >= 590 && f < 692;
  pose.bonusFrame[0] = f < 677 ? 1 : pickup(f - 677);
  // The second is grabbed on the run-in to the finish (the ending does not wait for it).
  pose.bonusShown[1] = f >= 677 && f < 712;
  pose.bonusFrame[1] = f < 697 ? 1 : pickup(f - 697);
  return pose;
}

// --- the guide's pictures ---

namespace {
constexpr Color kInk{0x2B / 255.0f, 0x22 / 255.0f, 0x33 / 255.0f, 1};
constexpr Color kSkin{1.0f, 0.86f, 0.72f, 1};
constexpr Color kSkinShade{0.93f, 0.72f, 0.56f, 1};
constexpr Color kCuff{0.36f, 0.78f, 0.27f, 1};
}  // namespace

PicturePtr Hand() {
  static const PicturePtr picture = MakePicture("pointing hand", kHandSize, {0.12f, 0.9f}, [](Canvas& c) {
    // Drawn pointing up-left from the palm in the lower right; the fingertip at the pivot.
    const Vector2 s = kHandSize;
    const Vector2 tip{s.x * 0.12f, s.y * 0.9f};
    c.Circle({s.x * 0.62f + 3, s.y * 0.36f - 4}, s.x * 0.3f, Color{0, 0, 0, 0.25f});
    // The pointing finger, from the knuckles to the tip.
    const Vector2 knuckle{s.x * 0.48f, s.y * 0.5f};
    const Vector2 dir = (tip - knuckle) * (1.0f / std::hypot(tip.x - knuckle.x, tip.y - knuckle.y));
    const Vector2 side{-dir.y, dir.x};
    const float w = s.x * 0.1f;
    const std::array<Vector2, 4> finger = {knuckle + side * w, tip + side * w + dir * (-w * 0.6f),
                                           tip - side * w + dir * (-w * 0.6f), knuckle - side * w};
    c.FillOutlined(Path::Polygon({finger.begin(), finger.end()}), kSkin, 4.0f);
    c.FillOutlined(Path::Circle(tip - dir * (w * 0.6f), w, c.Tolerance()), kSkin, 4.0f);
    // The fist with its folded fingers.
    c.FillOutlined(
        Path::RoundedRect({s.x * 0.38f, s.y * 0.14f}, {s.x * 0.92f, s.y * 0.58f}, s.x * 0.14f, c.Tolerance()),
        Paint::Linear({0, s.y * 0.58f}, kSkin, {0, s.y * 0.14f}, kSkinShade), 4.0f);
    for (int i = 0; i < 3; ++i) {
      const float y = s.y * (0.22f + 0.11f * static_cast<float>(i));
      c.Line({s.x * 0.56f, y}, {s.x * 0.86f, y}, StrokeStyle{3.0f}, kInk);
    }
    // A green cuff at the wrist.
    c.FillOutlined(Path::RoundedRect({s.x * 0.66f, s.y * 0.0f}, {s.x * 1.0f, s.y * 0.2f}, 8, c.Tolerance()), kCuff,
                   4.0f);
    // The fingertip's nail, so the hand reads as pointing.
    c.Circle(tip - dir * (w * 0.7f), w * 0.45f, Color{1, 0.95f, 0.9f, 1});
  });
  return picture;
}

PicturePtr TouchRing() {
  const float r = kTouchRingRadius;
  static const PicturePtr picture = MakePicture("touch ring", {2 * r, 2 * r}, {0.5f, 0.5f}, [r](Canvas& c) {
    c.Ring({r, r}, r * 0.78f, r * 0.95f, Color{1, 1, 1, 0.9f});
    c.Ring({r, r}, r * 0.95f, r, Color{kInk.r, kInk.g, kInk.b, 0.5f});
  });
  return picture;
}

PicturePtr ChargeGlow() {
  const float r = kChargeGlowRadius;
  static const PicturePtr picture = MakePicture("charge glow", {2 * r, 2 * r}, {0.5f, 0.5f}, [r](Canvas& c) {
    c.Circle({r, r}, r, Paint::Radial({r, r}, r, Color{1, 0.95f, 0.4f, 0.85f}, Color{1, 0.7f, 0.1f, 0}));
  });
  return picture;
}

PicturePtr CaptionBand(Vector2 size) {
  return MakePicture("caption band", size, {0.5f, 0.5f}, [size](Canvas& c) {
    c.RoundedRect({4, -6}, {size.x + 4, size.y - 6}, size.y * 0.5f, Color{0, 0, 0, 0.25f});
    c.FillOutlined(Path::RoundedRect({0, 0}, size, size.y * 0.5f, c.Tolerance()),
                   Paint::Linear({0, size.y}, Color{0.48f, 0.34f, 0.72f, 1}, {0, 0}, Color{0.3f, 0.2f, 0.48f, 1}),
                   4.0f);
  });
}

}  // namespace snail::TutorialFilm
