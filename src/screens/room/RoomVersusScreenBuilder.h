// The room's versus screen (screen 9): this phone's side of a versus screen (its profile picked
// or made here), the friend's card as their phone shows it, and READY; the race starts when both
// phones are ready.
#pragma once

#include "common/SnailColor.h"
#include "platform/core/Vector.h"

namespace snail {

// World units of the menu view; the cards stand where the versus screens' do (VersusLayout).
namespace RoomVersusLayout {
inline constexpr Vector2 kReadyAt{0, -300};
inline constexpr Vector2 kReadySize{300, 96};
inline constexpr SnailColorType kReadyColor = SnailColorType::Green;
inline constexpr float kReadyTextSize = 44;
inline constexpr Vector2 kFriendStateAt{0, -170};  // on the friend's card, where a NEW button stands
inline constexpr Vector2 kFriendCaptionAt{0, -48};
// The line over the cards, under the message line.
inline constexpr Vector2 kLineAt{0, 290};
inline constexpr float kLineSize = 40;
inline constexpr Vector2 kHomeAt{0, -300};
inline constexpr Vector2 kHomeSize{240, 84};
inline constexpr SnailColorType kHomeColor = SnailColorType::Purple;
}  // namespace RoomVersusLayout

// Builds screen 9: the menu frame, this phone's selector, the friend's card, the emblem, READY, the
// line and the way home.
void BuildRoomVersusScreen();

}  // namespace snail
