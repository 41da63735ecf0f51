// The layout of the race's hazards, bonuses, computer player and cheat keys.
#include "screens/race/RaceHazards.h"

#include <cmath>
#include <string>
#include <vector>

#include "ai/AIController.h"
#include "art/hazards/HazardArt.h"
#include "devtools/AutoplayDemo.h"
#include "devtools/SnailKeyboardDebugger.h"
#include "hazards/BarrierBehaviour.h"
#include "hazards/BarrierController.h"
#include "hazards/BonusBehavior.h"
#include "hazards/BonusManager.h"
#include "hazards/BonusSideTouchDetector.h"
#include "hazards/FalController.h"
#include "lane/SnailController.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "race/PlayerSlot.h"
#include "race/gameManager.h"
#include "screens/kit/LayoutKit.h"

namespace snail {

namespace L = HazardLayout;

namespace {

SnailController* SnailOf(PlayerSlot& slot) { return slot.gameObject().GetComponentInChildren<SnailController>(true); }

FalController& BuildFalcon(const std::array<PlayerSlot*, 2>& slots) {
  GameObject& object = CreateGameObject("Falcon");
  Clip& clip = AddClip(object, HazardArt::Falcon(), L::kFalconLayer, L::kFalconOrder);
  // The fly-over pauses on frame 50 and the dive plays on from it; the clip stops on its last,
  // empty frame.
  clip.SetWrapMode(Clip::WrapMode::Once);
  clip.GotoAndStop(1);
  auto& falcon = object.AddComponent<FalController>();
  falcon.initialCounterTime = L::kFalconInitialCounterTime;
  for (std::size_t i = 0; i < 2; ++i) falcon.Snails[i] = SnailOf(*slots[i]);
  return falcon;
}

void BuildBarriers(const std::array<PlayerSlot*, 2>& slots, GameObject& finishLine) {
  GameObject& object = CreateGameObject("Barriers");
  auto& controller = object.AddComponent<BarrierController>();
  GameObject& barrier = CreateTemplate("Barrier", &object.transform());
  Clip& clip = AddClip(barrier, HazardArt::Barrier(), L::kBarrierLayer, L::kBarrierOrder);
  clip.SetSequence(HazardArt::kBarrierSequence);
  // The break plays on past its sequence's end, which is what removes the barrier.
  clip.SetWrapMode(Clip::WrapMode::PlayOn);
  clip.GotoAndStop(1);
  barrier.AddComponent<CircleCollider2D>(L::kBarrierTriggerRadius, L::kBarrierTriggerOffset).SetTrigger(true);
  // The solid part keeps the snail from passing until the barrier object is removed.
  barrier.AddComponent<BoxCollider2D>(L::kBarrierSolidSize, L::kBarrierSolidOffset);
  barrier.AddComponent<BarrierBehaviour>();
  controller.Barrier = &barrier;
  controller.playerSlots = {slots[0], slots[1]};
  controller.FinishLine = &finishLine;
}

// A half disc of the pickup's radius: side 0 the left half, side 1 the right.
std::vector<Vector2> HalfDisc(int side) {
  constexpr float kPi = 3.14159265f;
  std::vector<Vector2> points;
  const float from = side == 0 ? 90.0f : -90.0f;
  for (int k = 0; k <= L::kBonusAreaArcPoints; ++k) {
    const float a = (from + 180.0f * static_cast<float>(k) / static_cast<float>(L::kBonusAreaArcPoints)) * kPi / 180.0f;
    points.push_back({HazardArt::kBonusRadius * std::cos(a), HazardArt::kBonusRadius * std::sin(a)});
  }
  return points;
}

BonusManager& BuildBonus(const std::array<PlayerSlot*, 2>& slots) {
  GameObject& object = CreateGameObject("BonusManager");
  object.transform().SetPosition({0, L::kBonusManagerY, 0});
  auto& manager = object.AddComponent<BonusManager>();

  GameObject& pickupObject = CreateGameObject("BonusPickup", &object.transform());
  auto& pickup = pickupObject.AddComponent<BonusBehavior>();
  for (int side = 0; side < 2; ++side) {
    auto& area = pickupObject.AddComponent<PolygonCollider2D>(HalfDisc(side));
    // A touch area only: it must not stop or report the snails.
    area.SetTrigger(true);
    pickup.MyColliders[static_cast<std::size_t>(side)] = &area;
    pickup.MyPlayerSlots[static_cast<std::size_t>(side)] = slots[static_cast<std::size_t>(side)];
  }
  for (int side = 0; side < 2; ++side) {
    GameObject& half = CreateGameObject(side == 0 ? "HalfLeft" : "HalfRight", &pickupObject.transform());
    half.AddComponent<BonusSideTouchDetector>().MySide = side;
    Clip& clip = AddClip(half, HazardArt::BonusHalf(side), L::kBonusLayer, L::kBonusOrder);
    clip.SetWrapMode(Clip::WrapMode::Once);
    pickup.SideClips[static_cast<std::size_t>(side)] = &clip;
    pickup.AllClips.emplace_back(&clip);
  }
  GameObject& rim = CreateGameObject("Rim", &pickupObject.transform());
  Clip& rimClip = AddClip(rim, HazardArt::BonusRim(), L::kBonusLayer, L::kBonusRimOrder);
  rimClip.SetWrapMode(Clip::WrapMode::Once);
  pickup.AllClips.emplace_back(&rimClip);
  static constexpr const char* kIconNames[HazardArt::kBonusKinds] = {"Invisibility", "Shield", "Speeder", "Wheel"};
  for (int kind = 0; kind < HazardArt::kBonusKinds; ++kind) {
    GameObject& icon = CreateGameObject(kIconNames[kind], &pickupObject.transform());
    Clip& clip = AddClip(icon, HazardArt::BonusIcon(kind), L::kBonusLayer, L::kBonusIconOrder);
    clip.SetWrapMode(Clip::WrapMode::Once);
    pickup.AllClips.emplace_back(&clip);
    manager.BonusTypes[static_cast<std::size_t>(kind)] = &icon;
  }
  return manager;
}

}  // namespace

void AddHazardsToRace(gameManager& controller, const std::array<PlayerSlot*, 2>& slots, GameObject& finishLine) {
  // On slot 1's object, after the slot: the computer player's creation reads the slot's.
  auto& ai = slots[1]->gameObject().AddComponent<AIController>();
  ai.MyGameManager = &controller;
  ai.MyBar = slots[1]->MyBar;
  slots[1]->ComputerPlayer = &ai;
  // One set of cheat keys per race, over the first player's snail (on its slot, the snail's parent).
  slots[0]->gameObject().AddComponent<SnailKeyboardDebugger>();

  controller.MyFalController = &BuildFalcon(slots);
  BuildBarriers(slots, finishLine);
  BonusManager& bonuses = BuildBonus(slots);
  ai.MyBonusManager = &bonuses;

  // The demo that lets the computer play lane 0 too (snailrace --autoplay).
  if (auto* demo = Engine::Current().FindSystem<AutoplayDemo>()) demo->AddToRace(controller, slots, bonuses);
}

}  // namespace snail
