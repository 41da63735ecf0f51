// A headless race on the real race screen: profiles in memory, touches on the lanes' controls,
// and handles to the screen's parts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "controls/BarBehaviour.h"
#include "controls/ButtonController.h"
#include "controls/ButtonPulseReceiver.h"
#include "controls/WheelController.h"
#include "lane/SnailAnimController.h"
#include "lane/SnailController.h"
#include "platform/audio/HeadlessAudioOutput.h"
#include "platform/core/Engine.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody2D.h"
#include "profiles/PrefsManager.h"
#include "race/CamController.h"
#include "race/FinishLine.h"
#include "race/PlayerSlot.h"
#include "race/gameManager.h"
#include "screens/ScreenTable.h"
#include "screens/race/RaceScreenBuilder.h"
#include "support/HeadlessGame.h"
#include "support/race/RaceDriver.h"

namespace snail::test {

struct RaceSetup {
  int players = 1;
  Profile first{std::string("ANNA"), static_cast<std::int32_t>(SnailColorType::Red), 0, 0};
  Profile second{std::string("BEN"), static_cast<std::int32_t>(SnailColorType::Blue), 1, 0};
};

class RaceFixture : public ::testing::Test, public RaceDriver {
 protected:
  HeadlessGame game{HeadlessGameOptions{.registerScreens = RegisterScreens}};
  // What the race would have played.
  HeadlessAudioOutput& audio = HeadlessAudioOutput::Install(game.engine());

  // Loads the race screen with the setup's two profiles in the list. With `saved`, the profiles
  // are in the user file too (a score server client, made earlier, has written the file, and the
  // race reads it).
  void StartRace(const RaceSetup& setup = {}, bool saved = false) {
    ASSERT_NO_FATAL_FAILURE(LoadRace(game, setup.first, setup.second, setup.players, saved));
    game.Step(15);  // the tap buttons slide up in 0.2 s
  }

  BarBehaviour& bar(int i) const { return *slot(i).MyBar; }
  WheelController& wheel(int i) const { return *slot(i).myWheel; }
  float vx(int i) const { return snail(i).MyRigidBody->velocity().x; }

  // Press, hold for `frames`, release, and step one more frame.
  void Tap(int lane, int frames = 3) {
    PressButton(lane);
    game.Step(frames);
    ReleaseButton(lane);
    game.Step();
  }
  // Holds the bar's knob still at an angle, so the first press lands in a known zone.
  void HoldKnobAt(int lane, float degrees) {
    bar(lane).speed = 0;
    bar(lane).minRotationZ = degrees;
  }
  // Takes the bar decision with a white stop: from then on presses go to the pulse receiver.
  void PassBarWithWhite(int lane) {
    HoldKnobAt(lane, 5);
    game.Step();
    Tap(lane);
  }
  // Puts a snail straight onto the finish line.
  void Teleport(int lane, float worldX) {
    Vector3 p = snail(lane).transform().position();
    snail(lane).transform().SetPosition({worldX, p.y, p.z});
  }
};

}  // namespace snail::test
