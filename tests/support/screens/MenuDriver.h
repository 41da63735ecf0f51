// What the menu tests share: the game's screens in a headless game with the menu statics reset,
// and a finger that presses a button by touching its place on the screen through the input path.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "lane/RaceState.h"
#include "layouts/ScreenTable.h"
#include "platform/core/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "screens/MessageManager.h"
#include "screens/Persistent.h"
#include "support/HeadlessGame.h"
#include "support/profiles/ProfileState.h"

namespace snail::test {

// The menu statics as the program starts with them.
inline void ResetMenuState() {
  ResetProfileState();
  Persistent::is1p = false;
  MessageManager::deliveringMessage = false;
  MessageManager::MyText.reset();
  MessageManager::currentBlinkCycles = 0;
  RaceState::SetHasStarted(false);
  RaceState::SetHasEnded(false);
}

inline HeadlessGameOptions MenuGameOptions() {
  ResetMenuState();
  HeadlessGameOptions options;
  options.registerScreens = RegisterScreens;
  return options;
}

class MenuDriver {
 public:
  explicit MenuDriver(HeadlessGame& game) : game_(game) {}

  InputSystem& input() { return game_.engine().System<InputSystem>(); }
  int screen() { return game_.screens().activeScreenNumber(); }

  // The first active object of that name (the Parts' field names), or null.
  GameObject* Find(const std::string& name) { return game_.world().Find(name); }
  // Where the object's middle is on the screen, in pixels, as the main camera shows it.
  Vector2 PlaceOf(const std::string& name) {
    GameObject* object = Find(name);
    Camera* cam = Camera::main();
    EXPECT_NE(object, nullptr) << "no active object " << name;
    EXPECT_NE(cam, nullptr) << "no main camera";
    if (!object || !cam) return {-1000, -1000};
    const Vector3 at = cam->WorldToScreenPoint(object->transform().position());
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
  // The back key pressed for `frames` frames, then let go.
  void HoldBack(int frames = 1) {
    input().QueueEvent(InputEvent::KeyDown(Key::Escape));
    game_.Step(frames);
    input().QueueEvent(InputEvent::KeyUp(Key::Escape));
    game_.Step();
  }
  bool StepUntilScreen(int number, int maxFrames = 60 * 10) {
    return game_.StepUntil([&] { return screen() == number; }, maxFrames);
  }

 private:
  HeadlessGame& game_;
};

}  // namespace snail::test
