// The race screen's hazards and bonuses, its computer player and its cheat keys: the layout that
// the race screen's builder adds to its lanes, with its tuning values in one place.
#pragma once

#include <array>

#include "platform/core/Vector.h"

namespace snail {

class GameObject;
class PlayerSlot;
class gameManager;

// World units, seconds. The race screen's lanes: lane 0's snail runs with its middle at y 150,
// lane 1's at −150, each on a round collider about 50 in radius.
namespace HazardLayout {

// --- the falcon: attacks 15.5 to 18.5 s apart, the first that long into the race, so a race of a
// new pair of players (25 to 45 s) sees one or two; it is drawn in front of everything on the field.
inline constexpr float kFalconInitialCounterTime = 15;
inline constexpr const char* kFalconLayer = "Foreground";
inline constexpr int kFalconOrder = 50;

// --- the barrier template. Lane 0's copies stand at its snail's middle, lane 1's 150 lower, so
// every area reaches from 50 below a copy's place to 200 above it, over both lanes' snails (their
// middles at 0 and 150 above it) and never into the other lane. The trigger (radius 95, 75 above)
// meets a snail about 55 before the solid part between the posts stops it.
inline constexpr float kBarrierTriggerRadius = 95;
inline constexpr Vector2 kBarrierTriggerOffset{0, 75};
inline constexpr Vector2 kBarrierSolidSize{40, 250};
inline constexpr Vector2 kBarrierSolidOffset{0, 75};
// Lane 1's barriers keep the template's layer: in front of that lane's snail.
inline constexpr const char* kBarrierLayer = "Foreground";
inline constexpr int kBarrierOrder = 1;

// --- the bonus pickup floats between the lanes (y 0 ± its radius of 75), clear of both snails'
// bodies; it is placed 1500 above its manager.
inline constexpr float kBonusPickupY = 0;
inline constexpr float kBonusManagerY = kBonusPickupY - 1500;
inline constexpr const char* kBonusLayer = "Foreground";
// The two halves, then the rim over them, then the kind's icon on top.
inline constexpr int kBonusOrder = 40;
inline constexpr int kBonusRimOrder = kBonusOrder + 1;
inline constexpr int kBonusIconOrder = kBonusOrder + 2;
// The touch areas: a half disc per side, this many points on its arc.
inline constexpr int kBonusAreaArcPoints = 12;

}  // namespace HazardLayout

// Adds the falcon, the barriers, the bonus pickup, the computer player on slot 1 and the cheat
// keys over slot 0's snail. Call it after the lanes, the finish line and the cameras exist, so these
// objects come after them in layout order (the computer player sits on slot 1's object, after the
// slot, as its creation needs the slot's).
void AddHazardsToRace(gameManager& controller, const std::array<PlayerSlot*, 2>& slots, GameObject& finishLine);

}  // namespace snail
