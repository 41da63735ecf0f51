// The bonus pickup itself: two halves, one per player; the first touch that begins on a player's
// own half takes it, the losing half blends into the winner's colour, and the winner gets the bonus.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace snail {

class Camera;
class Clip;
class Lane;
class PolygonCollider2D;

class BonusBehavior : public Behaviour<BonusBehavior> {
 public:
  // Seconds the losing half takes to blend into the winner's colour.
  static constexpr float kTakeoverSeconds = 0.5f;

  std::int32_t BonusTypeIndex = 0;                    // the kind in play (BonusManager::BonusIndex)
  std::array<Ref<PolygonCollider2D>, 2> MyColliders;  // layout: the touch areas of side 0 and 1
  Ref<Camera> MyCamera;                               // the main camera
  std::array<Ref<Lane>, 2> MyPlayerSlots;             // layout: the slot of side 0 and of side 1
  std::vector<Ref<Clip>> AllClips;                    // layout: every clip of the pickup
  std::array<Ref<Clip>, 2> SideClips;                 // layout: the clip of each half
  bool FinishedColorTakeover = false;
  // In a two-phone race a touch is the host's to rule: when set, a touch on side `side` goes here
  // (true: taken care of there) and the pickup goes by Grant when the host says.
  std::function<bool(std::int32_t side)> OnTouched;

  void Awake() override;
  void Update() override;

  // The player of side `Side` takes the pickup, if it is still in play.
  void DetectInteraction(std::int32_t Side);
  // The player of side `Side` takes the pickup, if it is still in play, whoever touched it.
  void Grant(std::int32_t Side);
  void DealBonusToPlayer(Lane& PlayerToDealBonusTo, std::int32_t BonusIndex);
  void StartBonusPickupAnimation(std::int32_t WinningSide);
  Routine ChosenColorTakeover(std::int32_t WinningSide);
  void RestartClips();
  void CheckTouch();

  // The colour of a side's half: black for the computer, white for an away player, else the
  // player's snail colour.
  static Color SideColor(const Lane& slot);
};

}  // namespace snail
