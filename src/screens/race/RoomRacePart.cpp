// The race screen against a friend's phone.
#include "screens/race/RoomRacePart.h"

#include <utility>

#include "common/ScreenNumber.h"
#include "hazards/BonusManager.h"
#include "hazards/FalController.h"
#include "online/RoomRace.h"
#include "platform/core/Engine.h"
#include "platform/render/Display.h"
#include "platform/render/TextLabel.h"
#include "race/FinishLine.h"
#include "race/RoomRaceDriver.h"
#include "race/gameManager.h"
#include "screens/widgets/GameMessages.h"

namespace snail {

namespace L = RoomRaceLayout;

// Turns an ordinary race screen into one half of a race between two phones, with
// RoomRaceDriver::Pending as the hand-over. The first function only reads that pointer, so it must
// run before the second, which empties it and gives the race to a driver on the controller's
// object. Without a pending race neither changes anything.
void SeedRoomRace() {
  if (RoomRaceDriver::Pending) Random::InitState(RoomRaceDriver::Pending->fieldSeed());
}

void AddRoomRaceToRace(gameManager& controller, FinishLine& finishLine) {
  // Emptied as it is read, so a race screen opened later without a new pending race gets no
  // driver.
  RoomRace* race = std::exchange(RoomRaceDriver::Pending, nullptr);
  if (!race) return;
  auto& driver = controller.gameObject().AddComponent<RoomRaceDriver>();
  driver.race = race;
  driver.controller = &controller;
  driver.falcon = FindObjectOfType<FalController>();
  driver.bonus = FindObjectOfType<BonusManager>();
  if (driver.bonus) driver.pickup = driver.bonus->NewBonus;
  driver.finishLine = &finishLine;

  const Display& display = Display::Current();
  GameObject& line = CreateGameObject("WaitingForFriend");
  line.transform().SetPosition(
      {static_cast<float>(display.width()) / 2, static_cast<float>(display.height()) / 2 + L::kWaitingAboveMiddle, 0});
  auto& label = line.AddComponent<TextLabel>();
  label.SetSortingLayer("UI");
  label.SetSortingOrder(L::kWaitingOrder);
  label.SetFontSize(L::kWaitingFontSize);
  label.SetText(std::string(RoomRace::kWaitingText));
  line.SetActive(false);
  driver.waiting = &label;
  // Captures nothing, so it stays valid after this function's locals are gone. Home loads even
  // when there is no GameMessages to take the reason.
  driver.OnEnded = [](const std::string& reason) {
    if (GameMessages* messages = GameMessages::Instance()) messages->NewMessage(reason);
    Screens::Load(kHomeScreen);
  };
}

}  // namespace snail
