// The win screen (6): the winner large on a podium with a glow and confetti under "WINNER", the
// loser on a smaller card, both names, scores and ranks, and the countdown to the next race.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector.h"

namespace snail {

// Every layout value of the win screen, in world units of the menus' 720-unit-tall view.
namespace WinLayout {
inline constexpr Vector2 kWinnerTitleAt{-110, 290};
inline constexpr float kWinnerTitleSize = 72;
inline constexpr Vector2 kWinnerNameAt{-110, 222};
inline constexpr float kWinnerNameSize = 50;
inline constexpr Vector2 kWinnerSnailAt{-110, 40};
inline constexpr float kWinnerSnailScale = 1.9f;
inline constexpr Vector2 kPodiumAt{-110, -45};  // its top edge
inline constexpr Vector2 kAddedAt{-110, -105};
inline constexpr float kAddedSize = 40;
inline constexpr Vector2 kWinnerScoreAt{-110, -240};
inline constexpr Vector2 kWinnerRankAt{-110, -285};
inline constexpr float kWinnerRowSize = 38;  // every text at least 2.5 mm tall at 1600 × 720
// The loser's card at the right.
inline constexpr Vector2 kLoserCardAt{300, -40};
inline constexpr Vector2 kLoserSnailAt{300, 40};
inline constexpr float kLoserSnailScale = 0.95f;
inline constexpr Vector2 kLoserNameAt{300, -50};
inline constexpr float kLoserNameSize = 38;
inline constexpr Vector2 kLoserScoreAt{300, -102};
inline constexpr Vector2 kLoserRankAt{300, -148};
inline constexpr float kLoserRowSize = 38;
// The countdown at the top-right corner of the view.
inline constexpr Vector2 kRingOffset{-80, -80};
inline constexpr float kRingDigits = 38;
inline constexpr float kRingStartAngle = 90;  // it empties clockwise from the top
inline constexpr Color kTitleColor{1.0f, 0.88f, 0.4f, 1};
inline constexpr Color kAddedColor{0.32f, 0.16f, 0.02f,
                                   1};  // the points on the podium: dark enough to read on its yellow
// The opening moves: the podium rises, the winner drops onto it, the title drops in, and the loser's
// card slides in from the right last.
inline constexpr Vector3 kPodiumFrom{0, -300, 0};
inline constexpr Vector3 kWinnerFrom{0, 420, 0};
inline constexpr float kWinnerDelay = 0.1f;
inline constexpr Vector3 kTitleFrom{0, 200, 0};
inline constexpr Vector3 kLoserFrom{500, 0, 0};
inline constexpr float kLoserDelay = 0.2f;
// How far each bobs while it idles.
inline constexpr float kWinnerBob = 8;
inline constexpr float kTitleBob = 6;
inline constexpr float kLoserBob = 3;
// Sorting orders, back to front: the loser's card, the glow, the podium, the snails (from 5 up), the
// confetti, the countdown ring, its fill and its seconds.
struct Orders {
  int loserCard, glow, podium, snails, confetti, ring, ringFill, ringDigits;
};
inline constexpr Orders kOrders{0, 1, 2, 5, 40, 50, 51, 52};
}  // namespace WinLayout

void BuildWinScreen();

// For `snailrace --screen 6`: the user file's first profile (one made for the occasion when there
// is none) has just beaten the computer by 2.5 points.
void PrepareWinFromCommandLine();

}  // namespace snail
