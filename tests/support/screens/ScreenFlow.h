// What the screen tests share: the game's screens in a headless game (which starts with the statics
// of a fresh program), and a player who presses buttons by touching their places through the input
// path, types, presses keys and wins races.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "lane/SnailController.h"
#include "platform/audio/HeadlessAudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "profiles/PrefsManager.h"
#include "profiles/SelectedProfiles.h"
#include "race/PlayerSlot.h"
#include "race/gameManager.h"
#include "screens/ScreenTable.h"
#include "screens/race/RaceScreenBuilder.h"
#include "screens/widgets/Persistent.h"
#include "support/HeadlessGame.h"

namespace snail::test {

inline HeadlessGameOptions MenuGameOptions() {
  HeadlessGameOptions options;
  options.registerScreens = RegisterScreens;
  return options;
}

class MenuDriver {
 public:
  explicit MenuDriver(HeadlessGame& game) : game_(game) {}

  InputSystem& input() { return game_.engine().System<InputSystem>(); }
  int screen() { return game_.screens().activeScreenNumber(); }

  // Loads a screen and lets its opening moves settle.
  void Open(int number) {
    game_.screens().LoadNow(number);
    game_.Step(45);
  }
  bool ReachScreen(int number, int maxFrames = 60 * 10) {
    return game_.StepUntil([&] { return screen() == number; }, maxFrames);
  }

  // The first active object of that name (the Parts' field names), or null.
  GameObject* Find(const std::string& name) { return game_.world().Find(name); }
  // Where the object's middle is on the screen, in pixels, as the main camera shows it.
  Vector2 PlaceOf(const std::string& name) {
    GameObject* object = Find(name);
    EXPECT_NE(object, nullptr) << "no active object " << name << " on screen " << screen();
    return object ? PlaceOf(object->transform().position()) : Vector2{-1000, -1000};
  }
  Vector2 PlaceOf(Vector3 world) {
    Camera* cam = Camera::main();
    EXPECT_NE(cam, nullptr) << "no main camera";
    if (!cam) return {-1000, -1000};
    const Vector3 at = cam->WorldToScreenPoint({world.x, world.y, 0});
    return {at.x, at.y};
  }
  // A finger down on the place and up again a frame later, through the input path.
  void Tap(Vector2 screenPixels, int finger = 7) {
    input().QueueEvent(InputEvent::FingerDown(finger, screenPixels));
    game_.Step();
    input().QueueEvent(InputEvent::FingerUp(finger, screenPixels));
    game_.Step();
  }
  void Tap(const std::string& name) { Tap(PlaceOf(name)); }
  // A tap on a world point of the screen's main camera.
  void TapAt(Vector2 world) { Tap(PlaceOf(Vector3{world.x, world.y, 0})); }
  void Type(const std::string& text) {
    input().QueueEvent(InputEvent::Typed(text));
    game_.Step(2);
  }
  // The key pressed for `frames` frames, then let go.
  void PressKey(Key key, int frames = 1) {
    input().QueueEvent(InputEvent::KeyDown(key));
    game_.Step(frames);
    input().QueueEvent(InputEvent::KeyUp(key));
    game_.Step();
  }

 private:
  HeadlessGame& game_;
};

// The game comes first among the bases, so it is there before the driver that plays it.
struct MenuGame {
  HeadlessGame game{MenuGameOptions()};
  HeadlessAudioOutput& audio = HeadlessAudioOutput::Install(game.engine());
};

class ScreenFlow : public ::testing::Test, public MenuGame, public MenuDriver {
 protected:
  ScreenFlow() : MenuDriver(game) {}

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

  // A race of one player against the computer, on the one-player path, started from the race screen.
  void OpenOnePlayerRace() {
    PrefsManager::FirstRun();
    PrepareRaceFromCommandLine(1);
    Persistent::is1p = true;
    game.screens().LoadNow(kRaceScreen);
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
};

}  // namespace snail::test
