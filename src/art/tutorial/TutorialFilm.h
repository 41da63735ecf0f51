// The tutorial clip: a race drawn as a film of 716 frames from a keyframed script. The clip itself
// only keeps time; each frame's picture is the race's own art posed from the script (PoseAt).
#pragma once

#include "platform/anim/ClipAsset.h"
#include "platform/core/Vector.h"
#include "platform/render/Picture.h"

namespace snail::TutorialFilm {

inline constexpr float kFramesPerSecond = 30;
inline constexpr FrameNumber kFrameCount = 716;

// World units. The lanes as the race lays them out; the camera starts over the start line and the
// script moves it on to 1600, 2500 and 3000.
inline constexpr float kLaneY[2] = {150, -150};
inline constexpr float kCameraStartX = 500;
inline constexpr float kBarrierX = 1380;
// The falcon flies over lane 0 this high and this far ahead of the hidden snail.
inline constexpr float kFalconY = 400;
inline constexpr float kFalconAhead = 220;
inline constexpr float kFinishLineX = 3420;
// The two bonus pickups to grab, floating above lane 0 ahead of the snail.
inline constexpr Vector2 kBonusAt[2] = {{2980, 330}, {3240, 330}};

// The clip that keeps the film's time: 716 blank frames at 30 frames a second.
ClipAssetPtr Clip();

// What one frame of the film shows.
struct Pose {
  float snailX = 0;     // the player's snail (lane 0)
  float opponentX = 0;  // the computer's snail (lane 1)
  // Frames of the snail clips (RaceArt's timeline).
  FrameNumber snailFrame = 1;
  FrameNumber opponentFrame = 1;
  // The colour bar over the player's snail: 0 gone … 1 shown, and the knob's place along the
  // swing (0 … 1; white to 0.25, red to 0.6, green beyond).
  float barShown = 0;
  float knob = 0;
  // The barrier in lane 0 and its clip frame (1 standing … its break); hidden once broken.
  bool barrierShown = false;
  FrameNumber barrierFrame = 1;
  // The falcon's fly-over frame (1 shows nothing) and the charge glow around the shell (0 … 1).
  FrameNumber falconFrame = 1;
  float chargeGlow = 0;
  // Each bonus pickup: shown, and its clip frame (1 at rest; later frames: being picked up).
  bool bonusShown[2] = {false, false};
  FrameNumber bonusFrame[2] = {1, 1};
};

// The frames on which the snail's farts start (a tap on green pays off): the film's sound plays there.
inline constexpr FrameNumber kFartFrames[] = {185, 220, 379};

// The picture of a film frame (1 … kFrameCount; others are clamped).
Pose PoseAt(FrameNumber frame);

// --- the guide over the film (interface pixels) ---
// The pointing hand, fingertip at its pivot, pointing down-left at what to touch.
inline constexpr Vector2 kHandSize{150, 170};
PicturePtr Hand();
// A ring that spreads from the fingertip where a touch lands.
inline constexpr float kTouchRingRadius = 80;
PicturePtr TouchRing();
// The soft glow around the shell while the button is held.
inline constexpr float kChargeGlowRadius = 110;
PicturePtr ChargeGlow();
// The caption's band across the top of the view.
PicturePtr CaptionBand(Vector2 size);

}  // namespace snail::TutorialFilm
