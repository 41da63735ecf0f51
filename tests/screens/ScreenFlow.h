// A headless game on the real screen table, driven as a player would: touches at the places of
// the buttons (found by their objects' names) through the input path, keys and typed text.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lane/SnailController.h"
#include "layouts/ScreenTable.h"
#include "platform/audio/HeadlessAudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/storage/SettingsStore.h"
#include "profiles/PrefsManager.h"
#include "profiles/SelectedProfiles.h"
#include "race/PlayerSlot.h"
#include "race/gameManager.h"
#include "screens/Persistent.h"
#include "support/HeadlessGame.h"

namespace snail::test {

class ScreenFlow : public ::testing::Test {
 protected:
  ScreenFlow() {
    // What outlives a screen starts as on a fresh install.
    PrefsManager::playerProfileList = ProfileList();
    PrefsManager::SelectedProfile = {0, 0};
    PrefsManager::CurrentWinner = 0;
    PrefsManager::CurrentLoser = 0;
    PrefsManager::PointsAdded = 0;
    PrefsManager::NumberOfPlayers = 0;
    SelectedProfiles::CurrentlyCreatingProfile = false;
    SelectedProfiles::CurrentlyCreatingSlot = 0;
    Persistent::is1p = false;
    gameManager::SetHasStarted(false);
    gameManager::SetHasEnded(false);
    gameManager::WinningProfile.reset();
  }

  // Profiles in the user file (as an earlier session left them); each name with colour i.
  // Replaces the user file (a save only ever adds profiles to the one on disk).
  void SaveProfiles(const std::vector<std::string>& names) {
    std::filesystem::remove(PrefsManager::UserFilePath());
    PrefsManager::playerProfileList = ProfileList();
    for (std::size_t i = 0; i < names.size(); ++i)
      PrefsManager::playerProfileList.Add(
          Profile(names[i], static_cast<std::int32_t>(i % 8), static_cast<std::int32_t>(i)));
    PrefsManager::SaveUserData();
  }

  // Loads a screen and lets its opening moves settle.
  void Open(int screen) {
    game.screens().LoadNow(screen);
    game.Step(45);
  }
  int screen() { return game.screens().activeScreenNumber(); }
  bool ReachScreen(int number, int frames = 60 * 3) {
    return game.StepUntil([&] { return screen() == number; }, frames);
  }

  GameObject* Find(const std::string& name) { return game.world().Find(name); }
  // A finger down on the object's place and up again in the next frame.
  void Tap(const std::string& name) {
    GameObject* object = Find(name);
    ASSERT_NE(object, nullptr) << name << " is not on screen " << screen();
    const Vector3 world = object->transform().position();
    TapAt({world.x, world.y});
  }
  // A finger down on a world point of the screen's main camera and up again in the next frame.
  void TapAt(Vector2 world) {
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    const Vector3 at = camera->WorldToScreenPoint({world.x, world.y, 0});
    input().QueueEvent(InputEvent::FingerDown(0, {at.x, at.y}));
    game.Step();
    input().QueueEvent(InputEvent::FingerUp(0, {at.x, at.y}));
    game.Step();
  }
  void Type(const std::string& text) {
    input().QueueEvent(InputEvent::Typed(text));
    game.Step(2);
  }
  void PressKey(Key key) {
    input().QueueEvent(InputEvent::KeyDown(key));
    game.Step();
    input().QueueEvent(InputEvent::KeyUp(key));
    game.Step();
  }

  // Waits for the race to start, puts lane `lane`'s snail on the finish line and waits for the
  // win screen.
  void WinRace(int lane) {
    ASSERT_EQ(screen(), kRaceScreen);
    ASSERT_TRUE(game.StepUntil([] { return gameManager::HasStarted(); }, 60 * 5));
    auto* controller = FindObjectOfType<gameManager>();
    ASSERT_NE(controller, nullptr);
    Transform& snail = controller->myPlayerSlots[static_cast<std::size_t>(lane)]->mySnail->transform();
    const Vector3 p = snail.position();
    snail.SetPosition({controller->FinishLineObject->transform().position().x, p.y, p.z});
    ASSERT_TRUE(ReachScreen(kWinScreen, 60 * 10));
    game.Step();  // the win screen's first frame fills its labels
  }

  float StoredScore(int profile) {
    PrefsManager::LoadUserData();
    const Profile* p = PrefsManager::playerProfileList.At(profile);
    return p ? p->PlayerScore : -1;
  }

  InputSystem& input() { return game.engine().System<InputSystem>(); }

  HeadlessGame game{HeadlessGameOptions{.registerScreens = RegisterScreens}};
  HeadlessAudioOutput& audio = HeadlessAudioOutput::Install(game.engine());
};

}  // namespace snail::test
