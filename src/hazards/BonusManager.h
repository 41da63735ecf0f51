// Owns the race's single bonus pickup: every 7 seconds after the last one was taken it puts a new
// one of a random kind in play ahead of a random snail, and takes it out of play after a pickup.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Statics.h"

namespace snail {

class BonusBehavior;
class BonusSideTouchDetector;
class Lane;
class SnailController;

class BonusManager : public Behaviour<BonusManager> {
 public:
  // The kinds of bonus, by the pickup's BonusTypeIndex.
  enum BonusIndex : std::int32_t { Invisibility = 0, Shield = 1, Speeder = 2, Wheel = 3 };
  static constexpr int kBonusKinds = 4;
  // Seconds between a pickup being taken and the next one.
  static constexpr float kCreationInterval = 7;
  // The first pickup comes 7 ± this many seconds after the screen starts.
  static constexpr float kFirstPickupSpread = 1.5f;
  // A new pickup lies this far ahead of the chosen snail and this far above the manager.
  static constexpr float kAheadOfSnail = 2000;
  static constexpr float kAboveManager = 1500;
  // Where the pickup is parked while out of play, far outside the field.
  static constexpr float kParkedAt = 900000;

  // The pickup: a pickup is in play and can be taken. Read by the computer player; cleared by the
  // race controller at the race's end.
  // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): a named static, reset by ResetStatics
  static inline bool DoesBonusExist = false;
  // Back to a fresh program's value (a new game in the same process).
  static void ResetStatics() { DoesBonusExist = false; }
  static inline const bool registered_ = Statics::Register("BonusManager", ResetStatics);

  Ref<BonusBehavior> NewBonus;           // found among the children
  std::vector<Ref<Lane>> MyPlayerSlots;  // the screen's slots; index i is side i
  float BonusCreationInterval = kCreationInterval;
  // Layout: the pictures of the four kinds inside the pickup, by bonus index.
  std::array<Ref<GameObject>, kBonusKinds> BonusTypes;
  // Seconds until the next pickup; stands still while one is in play.
  float TimeTillNextBonusCreation = 0;
  std::vector<Ref<BonusSideTouchDetector>> MyBonusSides;  // found among the children, half i is side i
  // Pickups put in play on this screen (for the demo's statistics).
  int bonusesCreated = 0;
  // In a two-phone race only the host's manager keeps the time and places pickups (told to
  // OnPlaced: the kind, the side of the snail it lies ahead of, its x); the guest's places them
  // when the host says, by PlaceAt.
  bool keepsTime = true;
  std::function<void(std::int32_t kind, std::int32_t side, float x)> OnPlaced;

  void Awake() override;
  void Update() override;

  void InitBonus();
  void CreateBonus(std::int32_t BonusNumber, const SnailController& Snail);
  void PlaceAt(std::int32_t BonusNumber, float x);
  void SetBonusColors();
  void RestartBonus();
  Routine DestroyMe();
};

}  // namespace snail
