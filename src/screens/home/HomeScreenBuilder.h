// The home screen (screen 1): its tuning values, then its builder.
#pragma once

#include "platform/core/Vector.h"

namespace snail {

// World units of the menu view (720 tall). Anchors are points of the view: (0, 0) bottom-left.
namespace HomeLayout {
// The title.
inline constexpr Vector2 kTitleAnchor{0.5f, 1};
inline constexpr Vector2 kTitleOffset{0, -78};
inline constexpr float kTitleSize = 92;
// The opening moves: the title drops in, the column and the card slide in from their sides (from
// this share of the view's width), one after the other.
inline constexpr Vector3 kTitleSlideFrom{0, 260, 0};
inline constexpr float kTitleSlideDelay = 0;
inline constexpr float kSideSlideShare = 0.6f;
inline constexpr float kColumnSlideDelay = 0.05f;
inline constexpr float kCardSlideDelay = 0.1f;
// The play buttons stand in a column left of the middle, the highscore card right of it.
inline constexpr float kColumnAnchorX = 0.27f;
inline constexpr float kCardAnchorX = 0.73f;
inline constexpr Vector2 kPlayerButtonSize{340, 104};
inline constexpr float kOnePlayerY = 150;
inline constexpr float kTwoPlayersY = 30;
inline constexpr Vector2 kPlayButtonSize{340, 140};
inline constexpr float kPlayY = 95;
inline constexpr Vector2 kTutorialButtonSize{250, 76};
inline constexpr float kTutorialY = -75;
// TWO PHONES in the top-right corner, on two lines to stay clear of the title and the card at 4:3.
inline constexpr Vector2 kTwoPhonesAnchor{1, 1};
inline constexpr Vector2 kTwoPhonesOffset{-117, -70};
inline constexpr Vector2 kTwoPhonesSize{210, 116};
inline constexpr float kTwoPhonesTextSize = 40;
// The highscore card: six rows under a heading.
// Its texts at least 2.5 mm tall on a 6.5-inch phone of 1600 × 720.
inline constexpr Vector2 kCardSize{460, 360};
inline constexpr float kCardY = 40;
inline constexpr float kHeadingSize = 38;
inline constexpr float kHeadingBelowTop = 34;  // the heading's middle, from the card's top edge
inline constexpr float kRowSize = 38;
inline constexpr float kRowGap = 42;
inline constexpr float kRowsTop = 102;  // the first row, from the card's middle
inline constexpr float kRowsLeft = 26;  // from the card's left edge
inline constexpr int kHighscoreRows = 6;
// The track across the view with the idling snail, the hold button and the scrolling pieces.
inline constexpr float kTrackY = -200;
inline constexpr Vector2 kSnailAt{-120, -185};
inline constexpr float kSnailScale = 0.95f;
inline constexpr Vector2 kHoldButtonAnchor{1, 0};
inline constexpr Vector2 kHoldButtonOffset{-110, 160};
inline constexpr float kTuftSpacing = 150;
inline constexpr float kTuftY = -176;
inline constexpr float kFlowerSpacing = 260;
inline constexpr float kFlowerY = -300;
inline constexpr float kFlowerScale = 0.6f;
inline constexpr float kForegroundSpeedFactor = 1.6f;
inline constexpr int kHoldBadgeRestFrame = 6;  // the last frame of "Out": not pressed
// Sorting orders: the card over the track, the tufts on the sand, the hold badge and the flowers in
// front, the buttons and sliders over the scrolling flowers.
inline constexpr int kCardOrder = 5;
inline constexpr int kTuftOrder = 2;
inline constexpr int kHoldBadgeOrder = 45;
inline constexpr int kFlowerOrder = 50;
inline constexpr int kButtonOrder = 60;
// The volume buttons in the bottom corners, each with its slider towards the middle.
inline constexpr Vector2 kMusicAnchor{0, 0};
inline constexpr Vector2 kMusicOffset{70, 58};
inline constexpr Vector2 kEffectsAnchor{1, 0};
inline constexpr Vector2 kEffectsOffset{-70, 58};
inline constexpr float kVolumeRadius = 46;
// The colour-blind palette button, in the middle of the bottom edge between the volume sliders.
inline constexpr Vector2 kPaletteAnchor{0.5f, 0};
inline constexpr Vector2 kPaletteOffset{0, 58};
inline constexpr Vector2 kSliderSize{150, 18};
inline constexpr float kSliderGap = 130;  // from the button's middle to the slider's
}  // namespace HomeLayout

// Builds screen 1: the menu frame, the title, the play buttons gated on the tutorial, the track,
// the highscore card and the volume buttons.
void BuildHomeScreen();

}  // namespace snail
