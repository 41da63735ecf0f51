// The splash screen (screen 0): its tuning values, then its builder.
#pragma once

#include "platform/core/Vector.h"

namespace snail {

namespace SplashLayout {
inline constexpr const char* kTitle = "SNAILRACE";
// The intro clip: blank frames that keep the intro's time, played once.
inline constexpr float kIntroFramesPerSecond = 30;
inline constexpr int kIntroFrames = 80;  // 2.67 s
// The title's letters, centred on this line, kLetterGap apart.
inline constexpr float kTitleY = 90;
inline constexpr float kLetterSize = 130;
inline constexpr float kLetterGap = 10;
// Each letter's width as a share of the letter size, for the rounded typeface.
constexpr float LetterWidth(char letter) {
  switch (letter) {
    case 'I':
      return 0.3f;
    case 'L':
      return 0.52f;
    case 'S':
    case 'E':
      return 0.6f;
    default:
      return 0.68f;
  }
}
// The racer's run under the title, and its dust trail.
inline constexpr float kRacerY = -150;
inline constexpr float kRacerScale = 1.3f;
inline constexpr float kRacerMargin = 250;  // starts and ends this far outside the view
inline constexpr int kDustPuffs = 9;
inline constexpr float kDustY = -200;
inline constexpr int kDustOrder = 25;
// The sandy track the racer runs on.
inline constexpr float kTrackY = -205;
// The falcon's shadow across the top.
inline constexpr float kFalconY = 210;
inline constexpr int kFalconOrder = -70;  // in the background
}  // namespace SplashLayout

// Builds screen 0: the menu frame, the intro clip with the splash hand-over and the intro's pieces.
void BuildSplashScreen();

}  // namespace snail
