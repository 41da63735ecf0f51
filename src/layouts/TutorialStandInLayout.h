// The tutorial screen (7) until the tutorial itself is built: a card with the three things to know
// and a button that counts the tutorial as passed and leads home, so a new player reaches the races.
#pragma once

#include "platform/core/Vector.h"

namespace snail {

namespace TutorialStandInLayout {
inline constexpr Vector2 kTitleAnchor{0.5f, 1};
inline constexpr Vector2 kTitleOffset{0, -90};
inline constexpr float kTitleSize = 80;
inline constexpr Vector2 kCardSize{820, 330};
inline constexpr float kCardY = 10;
inline constexpr float kLineSize = 34;
inline constexpr float kLineGap = 70;
inline constexpr float kFirstLineY = 110;
inline constexpr Vector2 kButtonSize{300, 104};
inline constexpr float kButtonY = -250;
inline constexpr const char* kLines[] = {"TAP YOUR BUTTON TO PUSH", "HOLD IT TO CHARGE", "LET GO TO HIDE",
                                         "TOUCH A BONUS TO GRAB IT"};
}  // namespace TutorialStandInLayout

void BuildTutorialStandIn();

}  // namespace snail
