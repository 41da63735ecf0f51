// The room screen (screen 8): two phones find each other. HOST shows the room's code and its QR
// code; JOIN takes a code on the keyboard; a page opened from an invitation joins at once.
#pragma once

#include "common/SnailColor.h"
#include "platform/core/Vector.h"

namespace snail {

// World units of the menu view (720 tall), from the view's middle.
namespace RoomLayout {
inline constexpr Vector2 kTitleAt{0, 262};
inline constexpr float kTitleSize = 80;
// HOST and JOIN side by side, a line under them saying what each does.
inline constexpr Vector2 kHostAt{-200, 40};
inline constexpr Vector2 kJoinAt{200, 40};
inline constexpr Vector2 kChoiceSize{330, 124};
inline constexpr SnailColorType kHostColor = SnailColorType::Orange;
inline constexpr SnailColorType kJoinColor = SnailColorType::Blue;
inline constexpr Vector2 kChoiceHintAt{0, -110};
// Hosting: the code big on a card on the left, its QR code on the right, the line under both.
inline constexpr Vector2 kCodeCardAt{-215, 20};
inline constexpr Vector2 kCodeCardSize{400, 300};
inline constexpr Vector2 kCodeCaptionAt{-215, 120};
inline constexpr Vector2 kCodeAt{-215, 0};
inline constexpr float kCodeSize = 130;
inline constexpr Vector2 kQrAt{215, 20};
inline constexpr float kQrSide = 300;  // at most: the side is whole pixels a module
// Joining: the code typed so far on a slab that opens the keyboard.
inline constexpr Vector2 kCaptionAt{0, 150};
inline constexpr Vector2 kFieldAt{0, 20};
inline constexpr Vector2 kFieldSize{420, 160};
inline constexpr SnailColorType kFieldColor = SnailColorType::Teal;
inline constexpr float kTypedSize = 96;
// The one line that says how it goes, and the way home when the room is over.
inline constexpr Vector2 kLineAt{0, -180};
inline constexpr float kLineSize = 40;
inline constexpr Vector2 kHomeAt{0, -280};
inline constexpr Vector2 kHomeSize{240, 84};
inline constexpr SnailColorType kHomeColor = SnailColorType::Purple;
inline constexpr float kTextSize = 38;
}  // namespace RoomLayout

// Builds screen 8: the menu frame, the title, the HOST/JOIN choice, the hosting and joining panels,
// the line and the way home.
void BuildRoomScreen();

}  // namespace snail
