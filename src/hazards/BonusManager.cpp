// The bonus pickup's countdown, placement and reset.
#include "hazards/BonusManager.h"

#include "common/Activator.h"
#include "hazards/BonusBehavior.h"
#include "hazards/BonusSideTouchDetector.h"
#include "lane/Lane.h"
#include "lane/RaceState.h"
#include "lane/SnailController.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"

namespace snail {

// Runs one reusable pickup: a countdown falls while none is in play, and once it runs out a random
// kind is placed ahead of a randomly drawn snail. Update makes the draw, CreateBonus turns the
// snail into an x, and PlaceAt marks the pickup as in play and refills the countdown. The slots
// have to be gathered before InitBonus, because its reset colours the pickup's halves from them.
// DoesBonusExist is static and outlives the manager, so InitBonus clears it for the new screen.
void BonusManager::Awake() {
  BonusCreationInterval = kCreationInterval;
  MyPlayerSlots.clear();
  for (Lane* slot : FindObjectsOfType<Lane>()) MyPlayerSlots.emplace_back(slot);
  // The countdown runs from the screen's start, not the race's: the first pickup can come during
  // the camera's opening move.
  TimeTillNextBonusCreation = kCreationInterval + Random::Range(-kFirstPickupSpread, kFirstPickupSpread);
  InitBonus();
}

void BonusManager::InitBonus() {
  DoesBonusExist = false;
  NewBonus = GetComponentInChildren<BonusBehavior>(true);
  MyBonusSides.clear();
  for (BonusSideTouchDetector* side : GetComponentsInChildren<BonusSideTouchDetector>(true))
    MyBonusSides.emplace_back(side);
  RestartBonus();
}

void BonusManager::Update() {
  if (!DoesBonusExist) TimeTillNextBonusCreation -= Time::deltaTime();
  if (TimeTillNextBonusCreation > 0 || RaceState::HasEnded() || !keepsTime) return;
  if (DoesBonusExist || MyPlayerSlots.empty()) return;
  const int kind = Random::Range(0, kBonusKinds);
  const int side = Random::Range(0, static_cast<int>(MyPlayerSlots.size()));
  Lane* slot = MyPlayerSlots[static_cast<std::size_t>(side)].get();
  // The countdown stays at or below zero here, so the next frame draws again.
  if (!slot || !slot->mySnail) return;
  CreateBonus(kind, *slot->mySnail);
  if (OnPlaced && DoesBonusExist && NewBonus) OnPlaced(kind, side, NewBonus->transform().position().x);
}

void BonusManager::CreateBonus(std::int32_t BonusNumber, const SnailController& Snail) {
  // A snail at x 500 gets its pickup at x 2500.
  PlaceAt(BonusNumber, Snail.transform().position().x + kAheadOfSnail);
}

void BonusManager::PlaceAt(std::int32_t BonusNumber, float x) {
  // A missing pickup or a kind outside 0 to 3 changes nothing, not even the countdown.
  if (!NewBonus || BonusNumber < 0 || BonusNumber >= kBonusKinds) return;
  DoesBonusExist = true;
  Activator::Deactivate(BonusTypes);
  Activator::Activate(std::array{BonusTypes[static_cast<std::size_t>(BonusNumber)]});
  NewBonus->BonusTypeIndex = BonusNumber;
  NewBonus->transform().SetPosition({x, transform().position().y + kAboveManager, 0});
  NewBonus->gameObject().SetActive(true);
  // Stands still while the pickup is in play: the next one comes this long after a pickup.
  TimeTillNextBonusCreation = BonusCreationInterval;
  ++bonusesCreated;
}

void BonusManager::SetBonusColors() {
  for (std::size_t i = 0; i < MyBonusSides.size() && i < MyPlayerSlots.size(); ++i) {
    BonusSideTouchDetector* side = MyBonusSides[i].get();
    Lane* slot = MyPlayerSlots[i].get();
    if (!side || !slot) continue;
    if (Clip* clip = side->GetComponent<Clip>()) clip->SetColor(BonusBehavior::SideColor(*slot), Color::Clear());
  }
}

// Parks the pickup for reuse and renews its colours and clips. DoesBonusExist is left as it is, so
// this alone does not set the countdown going again.
void BonusManager::RestartBonus() {
  if (!NewBonus) return;
  NewBonus->gameObject().SetActive(false);
  NewBonus->transform().SetPosition({kParkedAt, kParkedAt, 0});
  SetBonusColors();
  NewBonus->RestartClips();
}

// Destroys nothing: after at least 0.2 seconds, and once the colour takeover has finished, the
// same pickup is parked for the next round.
Routine BonusManager::DestroyMe() {
  co_await wait::seconds(0.2f);
  co_await wait::until([this] { return !NewBonus || NewBonus->FinishedColorTakeover; });
  RestartBonus();
  co_await wait::frame();
}

}  // namespace snail
