// What the race tests share: the race screen loaded with two profiles, and the look-ups and
// touches a test drives a race with.
#pragma once

#include <gtest/gtest.h>

#include "controls/ButtonPulseReceiver.h"
#include "lane/SnailAnimController.h"
#include "lane/SnailController.h"
#include "platform/core/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "profiles/PrefsManager.h"
#include "race/PlayerSlot.h"
#include "race/gameManager.h"
#include "screens/ScreenTable.h"
#include "screens/race/RaceScreenBuilder.h"
#include "support/HeadlessGame.h"

namespace snail::test {

class RaceDriver {
 public:
  // Clears what outlives a screen, puts the two profiles in the list (with `saved`, in the user
  // file too, which the race reads), loads the race screen and finds its controller.
  void LoadRace(HeadlessGame& game, const Profile& first, const Profile& second, int players, bool saved) {
    game_ = &game;
    PrefsManager::playerProfileList = ProfileList();
    PrefsManager::playerProfileList.Add(first);
    PrefsManager::playerProfileList.Add(second);
    if (saved) PrefsManager::SaveUserData();
    PrefsManager::SelectedProfile = {0, 1};
    PrefsManager::NumberOfPlayers = players;
    PrefsManager::PointsAdded = 0;
    gameManager::SetHasStarted(false);
    gameManager::SetHasEnded(false);
    gameManager::WinningProfile.reset();
    game.screens().LoadNow(kRaceScreen);
    controller = FindObjectOfType<gameManager>();
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->myPlayerSlots.size(), 2u);
  }

  PlayerSlot& slot(int i) const { return *controller->myPlayerSlots[static_cast<std::size_t>(i)]; }
  SnailController& snail(int i) const { return *slot(i).mySnail; }
  ButtonPulseReceiver& receiver(int i) const { return *snail(i).GetComponent<ButtonPulseReceiver>(); }
  SnailAnimController& anim(int i) const { return *snail(i).GetComponent<SnailAnimController>(); }
  float x(int i) const { return snail(i).transform().position().x; }

  InputSystem& input() { return game_->engine().System<InputSystem>(); }
  void Down(int finger, Vector2 screen) { input().QueueEvent(InputEvent::FingerDown(finger, screen)); }
  void Up(int finger, Vector2 screen) { input().QueueEvent(InputEvent::FingerUp(finger, screen)); }
  // Lane i's controls on the headless display.
  static RaceLayout::ControlPlaces Places(int lane) { return RaceLayout::PlacesFor(lane, {1280, 720}); }
  // A finger on lane i's raised tap button.
  void PressButton(int lane, int finger = 0) { Down(finger, Places(lane).buttonUp); }
  void ReleaseButton(int lane, int finger = 0) { Up(finger, Places(lane).buttonUp); }

  gameManager* controller = nullptr;

 private:
  HeadlessGame* game_ = nullptr;
};

}  // namespace snail::test
