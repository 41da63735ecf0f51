// Every tuning value of the tutorial screen in one place: the film's world (as the race lays it out),
// the camera, the tap button, the colour bar, the guide's caption and hand, and sorting orders.
#pragma once

#include "common/SnailColor.h"
#include "platform/core/Color.h"
#include "platform/core/Vector.h"

namespace snail::TutorialLayout {

// --- the world: the race's field, snails and scenery, from behind the start to past the finish ---
inline constexpr float kFieldFromX = -1500;
inline constexpr float kFieldToX = 4600;
inline constexpr float kFieldScaleY = 235;  // both lanes' sand, as on the race
inline constexpr float kSnailScale = 0.9f;
inline constexpr SnailColorType kPlayerColor = SnailColorType::Orange;
inline constexpr float kFlowerSpacing = 380;
inline constexpr float kFlowerUpperY = 250;
inline constexpr float kFlowerLowerY = -330;
inline constexpr float kFlowerScale = 0.8f;
inline constexpr float kHillsY = 240;
inline constexpr Vector2 kMeadowScale{60, 3600};
inline constexpr float kHillsScaleX = 3;
struct CloudPlace {
  Vector2 at;
  float scale;
};
inline constexpr CloudPlace kClouds[] = {
    {{-200, 470}, 0.9f}, {{900, 500}, 0.7f}, {{1900, 460}, 1.0f}, {{2800, 490}, 0.8f}, {{3700, 470}, 0.9f}};
// The falcon's pictures are drawn for an orthographic size of 650.
inline constexpr float kFalconScale = 500.0f / 650.0f;

// --- the camera: as the race's least view, a little above the lanes ---
inline constexpr float kCameraSize = 500;
inline constexpr float kCameraHeight = 90;
inline constexpr float kCameraZ = -10;
inline constexpr float kVictoryGreyscale = 0.35f;
inline constexpr float kVictoryThreshold = 4;

// --- interface pixels, from the display's bottom-left corner (the race's lane-0 places) ---
inline constexpr Vector2 kButtonUp{170, 150};
inline constexpr Vector2 kButtonDown{170, -200};
inline constexpr float kButtonTouchRadius = 120;
// The caption: its band and text, measured down from the top edge.
inline constexpr float kCaptionFromTop = 62;
inline constexpr Vector2 kCaptionBandSize{620, 84};
inline constexpr float kCaptionFontSize = 50;
inline constexpr Vector2 kDebugTextAt{30, 30};
// A miss flashes the colour bar in this red (its alpha fades from the feedback's start value).
inline constexpr Color kMissFlashColor{0.95f, 0.12f, 0.1f, 1};
// The ending's word: its band in the caption's place at the top, over the sky and clear of the
// snails crossing the line (measured down from the top edge), its size and colour.
inline constexpr float kWellDoneFromTop = 90;
inline constexpr Vector2 kWellDoneBandSize{560, 120};
inline constexpr float kWellDoneFontSize = 76;
inline constexpr SnailColorType kWellDoneColor = SnailColorType::Yellow;

// --- sorting: world pieces in the race's layers, the guide on top of the interface ---
struct Orders {
  int meadow, hills, field, sky, clouds, finishLine, glow, snail, barrier, bonus, falcon;
};
inline constexpr Orders kWorldOrders{-40, -30, -10, 5, 6, 5, 8, 10, 1, 40, 50};
struct InterfaceOrders {
  int bar, button, ring, hand, band, caption;
};
inline constexpr InterfaceOrders kInterfaceOrders{1, 20, 30, 31, 40, 41};

}  // namespace snail::TutorialLayout
