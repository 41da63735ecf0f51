// The race screen's part in a race against a friend's phone: the driver on the race controller and
// the "WAITING FOR YOUR FRIEND" line over the field, added when a RoomRace is pending.
#pragma once

namespace snail {

class FinishLine;
class gameManager;

namespace RoomRaceLayout {
// The waiting line: interface pixels above the middle of the display (between the lanes), its
// size, shown in front.
inline constexpr float kWaitingAboveMiddle = 0;
inline constexpr float kWaitingFontSize = 56;
inline constexpr int kWaitingOrder = 40;
}  // namespace RoomRaceLayout

// Before the screen's objects are made: the field's random draws follow the pending race's seed,
// so that both phones lay the same field.
void SeedRoomRace();
// After they are made: takes the pending race (if any) and races it on this screen.
void AddRoomRaceToRace(gameManager& controller, FinishLine& finishLine);

}  // namespace snail
