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
#include "layouts/RaceHazards.h"
#include "layouts/RaceScreen.h"
#include "layouts/ScreenTable.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "profiles/PrefsManager.h"
#include "race/PlayerSlot.h"
#include "race/SnailAnimController.h"
#include "race/SnailController.h"
#include "race/gameManager.h"
#include "support/HeadlessGame.h"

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

class HazardRace {
 public:
  explicit HazardRace(HeadlessGameOptions options = {}) : game(WithScreens(options)) {}

  // Resets what outlives a screen and loads the race screen.
  void Start(const HazardRaceSetup& setup = {}) {
    PrefsManager::playerProfileList = ProfileList();
    PrefsManager::playerProfileList.Add(Profile(std::string("ANNA"), setup.firstColor, 0, setup.firstScore));
    PrefsManager::playerProfileList.Add(Profile(std::string("BEN"), setup.secondColor, 1, setup.secondScore));
    // The race reads the user file: it must hold these profiles, whatever an earlier race saved.
    PrefsManager::SaveUserData();
    PrefsManager::SelectedProfile = {0, 1};
    PrefsManager::NumberOfPlayers = setup.players;
    gameManager::SetHasStarted(false);
    gameManager::SetHasEnded(false);
    gameManager::WinningProfile.reset();
    game.screens().LoadNow(kRaceScreen);
    controller = FindObjectOfType<gameManager>();
    ASSERT_NE(controller, nullptr);
    falcon = FindObjectOfType<FalController>();
    barriers = FindObjectOfType<BarrierController>();
    bonuses = FindObjectOfType<BonusManager>();
    ASSERT_TRUE(falcon && barriers && bonuses);
    if (setup.startNow) controller->GameStart();
    game.Step(15);  // the tap buttons slide up in 0.2 s
  }

  PlayerSlot& slot(int i) const { return *controller->myPlayerSlots[static_cast<std::size_t>(i)]; }
  SnailController& snail(int i) const { return *slot(i).mySnail; }
  ButtonPulseReceiver& receiver(int i) const { return *snail(i).GetComponent<ButtonPulseReceiver>(); }
  SnailAnimController& anim(int i) const { return *snail(i).GetComponent<SnailAnimController>(); }
  AIController* ai(int i) const { return slot(i).GetComponent<AIController>(); }
  BonusBehavior& pickup() const { return *bonuses->NewBonus; }
  float x(int i) const { return snail(i).transform().position().x; }
  std::vector<BarrierBehaviour*> BarriersOf(int lane) const {
    std::vector<BarrierBehaviour*> found;
    for (BarrierBehaviour* b : FindObjectsOfType<BarrierBehaviour>())
      if (b->transform().parent() == &slot(lane).transform()) found.push_back(b);
    return found;
  }

  InputSystem& input() { return game.engine().System<InputSystem>(); }
  void Down(int finger, Vector2 screen) { input().QueueEvent(InputEvent::FingerDown(finger, screen)); }
  void Up(int finger, Vector2 screen) { input().QueueEvent(InputEvent::FingerUp(finger, screen)); }
  void Type(const std::string& text) { input().QueueEvent(InputEvent::Typed(text)); }
  static Vector2 ButtonPlace(int lane) { return RaceLayout::PlacesFor(lane, {1280, 720}).buttonUp; }
  void PressButton(int lane, int finger = 0) { Down(finger, ButtonPlace(lane)); }
  void ReleaseButton(int lane, int finger = 0) { Up(finger, ButtonPlace(lane)); }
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
  gameManager* controller = nullptr;
  FalController* falcon = nullptr;
  BarrierController* barriers = nullptr;
  BonusManager* bonuses = nullptr;

 private:
  static HeadlessGameOptions WithScreens(HeadlessGameOptions options) {
    options.registerGameScreens = true;
    return options;
  }
};

}  // namespace snail::test
