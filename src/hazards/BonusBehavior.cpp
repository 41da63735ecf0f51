// Taking the bonus pickup: the touch check, the pickup animation, the colour takeover and the
// bonus itself.
#include "hazards/BonusBehavior.h"

#include <cmath>

#include "common/SnailColor.h"
#include "hazards/BonusManager.h"
#include "lane/Lane.h"
#include "lane/RaceState.h"
#include "lane/SnailController.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Camera.h"

namespace snail {

// Watches for new touches on the pickup's two halves and gives the bonus to the side that touched
// first. Update runs CheckTouch while a pickup is in play and the race is on; a hit goes through
// DetectInteraction, where OnTouched may claim it, and otherwise on to Grant. Grant clears the
// shared flag BonusManager::DoesBonusExist, starts the animation and deals the bonus. The colour
// takeover then runs as a coroutine over several frames, blending the losing half from its own
// side's colour to the winner's.
Color BonusBehavior::SideColor(const Lane& slot) {
  if (slot.isAI) return Color::Black();
  if (slot.isSnailAway) return Color::White();
  return SnailColor::GetColor(slot.MyProfile ? slot.MyProfile->SnailColorIndexNumber : 0);
}

void BonusBehavior::Awake() { MyCamera = Camera::main(); }

void BonusBehavior::Update() {
  if (BonusManager::DoesBonusExist && !RaceState::HasEnded()) CheckTouch();
}

void BonusBehavior::CheckTouch() {
  // Looks again in case there was no main camera at Awake or the reference has since gone empty;
  // without one no touch can be placed in the world.
  if (!MyCamera) MyCamera = Camera::main();
  if (!MyCamera) return;
  const int count = Input::touchCount();
  for (int t = 0; t < count; ++t) {
    const Touch touch = Input::GetTouch(t);
    // A finger that was already down when the pickup came does not take it.
    if (touch.phase != TouchPhase::Began) continue;
    const Vector3 world = MyCamera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
    for (int side = 0; side < 2; ++side) {
      const PolygonCollider2D* area = MyColliders[static_cast<std::size_t>(side)].get();
      // Only the first call takes it; later ones find it gone.
      if (area && area->OverlapPoint({world.x, world.y})) DetectInteraction(side);
    }
  }
}

void BonusBehavior::DetectInteraction(std::int32_t Side) {
  // When the handler returns true the pickup stays in play here, until a later call to Grant takes
  // it.
  if (OnTouched && OnTouched(Side)) return;
  Grant(Side);
}

void BonusBehavior::Grant(std::int32_t Side) {
  // Tested and cleared in one step, so only one side ever takes a pickup.
  if (!BonusManager::DoesBonusExist) return;
  // Cleared before the animation and the bonus start, so a second touch in the same frame returns
  // at the test above.
  BonusManager::DoesBonusExist = false;
  StartBonusPickupAnimation(Side);
  // A side other than 0 or 1 still uses up the pickup and plays the animation, but nobody gets a
  // bonus.
  if (Side < 0 || Side > 1) return;
  if (Lane* slot = MyPlayerSlots[static_cast<std::size_t>(Side)].get()) DealBonusToPlayer(*slot, BonusTypeIndex);
}

void BonusBehavior::DealBonusToPlayer(Lane& PlayerToDealBonusTo, std::int32_t BonusIndex) {
  SnailController* snail = PlayerToDealBonusTo.mySnail.get();
  switch (BonusIndex) {
    case BonusManager::Invisibility:
      if (snail) snail->InvisibilityBonus();
      break;
    case BonusManager::Shield:
      if (snail) snail->ShieldBonus();
      break;
    case BonusManager::Speeder:
      if (snail) snail->SpeedBonus();
      break;
    case BonusManager::Wheel:
      // Started on the lane and not on the pickup, so the wheel bonus does not depend on this
      // object staying around.
      PlayerToDealBonusTo.StartCoroutine(PlayerToDealBonusTo.DoWheelBonus());
      break;
    default:
      break;
  }
}

void BonusBehavior::StartBonusPickupAnimation(std::int32_t WinningSide) {
  for (const Ref<Clip>& clip : AllClips)
    if (clip && clip->gameObject().activeInHierarchy()) clip->GotoAndPlay(clip->startFrame());
  StartCoroutine(ChosenColorTakeover(WinningSide));
  if (auto* manager = GetComponentInParent<BonusManager>()) manager->StartCoroutine(manager->DestroyMe());
}

Routine BonusBehavior::ChosenColorTakeover(std::int32_t WinningSide) {
  FinishedColorTakeover = false;
  const float start = Time::time();
  // Swaps 0 and 1. Other values can land outside that range, as -1 gives 2, which is why slotOf
  // and the loop check the side before indexing.
  const std::int32_t losingSide = std::abs(WinningSide - 1);
  const auto slotOf = [this](std::int32_t side) -> Lane* {
    return side == 0 || side == 1 ? MyPlayerSlots[static_cast<std::size_t>(side)].get() : nullptr;
  };
  Lane* winner = slotOf(WinningSide);
  Lane* loser = slotOf(losingSide);
  const Color from = loser ? SideColor(*loser) : Color::White();
  const Color to = winner ? SideColor(*winner) : Color::White();
  while (Time::time() < start + kTakeoverSeconds) {
    // Runs from 0 towards 1 by elapsed time, not by frames: 0.25 s into the 0.5 s it is 0.5, an
    // even mix of both colours.
    const float t = (Time::time() - start) / kTakeoverSeconds;
    if (losingSide == 0 || losingSide == 1)
      if (Clip* half = SideClips[static_cast<std::size_t>(losingSide)].get())
        half->SetColor({from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                        from.a + (to.a - from.a) * t},
                       Color::Clear());
    co_await wait::frame();
  }
  FinishedColorTakeover = true;
  co_await wait::frame();
}

void BonusBehavior::RestartClips() {
  for (const Ref<Clip>& clip : AllClips)
    if (clip) clip->GotoAndStop(clip->startFrame());
}

}  // namespace snail
