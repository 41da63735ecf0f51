// A headless race on the real race screen for the hazard, computer-player and cheat-key tests:
// profiles in memory, a choice of people and scores, the development host on or off, touches, and
// handles to the falcon, the barriers and the bonus pickup.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ai/AIController.h"
#include "controls/BarBehaviour.h"
#include "controls/ButtonController.h"
#include "controls/ButtonPulseReceiver.h"
#include "controls/WheelController.h"
#include "hazards/BarrierBehaviour.h"
#include "hazards/BarrierController.h"
#include "hazards/BonusBehavior.h"
#include "hazards/BonusManager.h"
#include "hazards/FalController.h"
#include "lane/SnailAnimController.h"
#include "lane/SnailController.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "profiles/PrefsManager.h"
#include "race/PlayerSlot.h"
#include "race/gameManager.h"
#include "screens/ScreenTable.h"
#include "screens/race/RaceHazards.h"
#include "screens/race/RaceScreenBuilder.h"
#include "support/HeadlessGame.h"
#include "support/race/RaceDriver.h"

namespace snail::test {

struct HazardRaceSetup {
  // 1: lane 1 is the computer; 2: two people (the computer player is switched off).
  int players = 2;
  float firstScore = 0;
  float secondScore = 0;
  std::int32_t firstColor = static_cast<std::int32_t>(SnailColorType::Red);
  std::int32_t secondColor = static_cast<std::int32_t>(SnailColorType::Blue);
  // Start the race at once instead of waiting for the camera's opening move.
  bool startNow = true;
};

class HazardRace : public RaceDriver {
 public:
  explicit HazardRace(HeadlessGameOptions options = {}) : game(WithScreens(std::move(options))) {}

  // Loads the race screen with ANNA and BEN, in the list and in the user file (which the race
  // reads, whatever an earlier race saved).
  void Start(const HazardRaceSetup& setup = {}) {
    ASSERT_NO_FATAL_FAILURE(LoadRace(game, Profile(std::string("ANNA"), setup.firstColor, 0, setup.firstScore),
                                     Profile(std::string("BEN"), setup.secondColor, 1, setup.secondScore),
                                     setup.players, true));
    falcon = FindObjectOfType<FalController>();
    barriers = FindObjectOfType<BarrierController>();
    bonuses = FindObjectOfType<BonusManager>();
    ASSERT_TRUE(falcon && barriers && bonuses);
    if (setup.startNow) controller->GameStart();
    game.Step(15);  // the tap buttons slide up in 0.2 s
  }

  AIController* ai(int i) const { return slot(i).GetComponent<AIController>(); }
  BonusBehavior& pickup() const { return *bonuses->NewBonus; }
  std::vector<BarrierBehaviour*> BarriersOf(int lane) const {
    std::vector<BarrierBehaviour*> found;
    for (BarrierBehaviour* b : FindObjectsOfType<BarrierBehaviour>())
      if (b->transform().parent() == &slot(lane).transform()) found.push_back(b);
    return found;
  }

  void Type(const std::string& text) { input().QueueEvent(InputEvent::Typed(text)); }
  // Takes lane i's bar decision with the knob held in the white zone: no opening move.
  void PassBarWithWhite(int lane) {
    slot(lane).MyBar->speed = 0;
    slot(lane).MyBar->minRotationZ = 5;
    game.Step();
    PressButton(lane);
    game.Step(2);
    ReleaseButton(lane);
    game.Step();
  }
  // Where a world point shows on the screen through the main camera.
  Vector2 ScreenPoint(Vector3 world) const {
    const Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Moves a snail along its lane.
  void Teleport(int lane, float worldX) {
    Vector3 p = snail(lane).transform().position();
    snail(lane).transform().SetPosition({worldX, p.y, p.z});
    snail(lane).MyRigidBody->SetVelocity({});
  }
  // Removes every barrier from the field, so a test can drive a snail freely.
  void ClearBarriers() {
    for (BarrierBehaviour* b : FindObjectsOfType<BarrierBehaviour>()) Destroy(b->gameObject());
    game.Step();
  }

  HeadlessGame game;
  FalController* falcon = nullptr;
  BarrierController* barriers = nullptr;
  BonusManager* bonuses = nullptr;

 private:
  static HeadlessGameOptions WithScreens(HeadlessGameOptions options) {
    options.registerScreens = RegisterScreens;
    return options;
  }
};

}  // namespace snail::test
