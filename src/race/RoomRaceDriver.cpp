// The race screen against a friend's phone.
#include "race/RoomRaceDriver.h"

#include <memory>
#include <vector>

#include "hazards/BarrierBehaviour.h"
#include "hazards/BarrierController.h"
#include "hazards/BonusBehavior.h"
#include "hazards/BonusManager.h"
#include "hazards/FalController.h"
#include "lane/SnailController.h"
#include "online/RoomRace.h"
#include "platform/core/Engine.h"
#include "platform/render/TextLabel.h"
#include "profiles/PrefsManager.h"
#include "race/CamController.h"
#include "race/FinishLine.h"
#include "race/PlayerSlot.h"
#include "race/RemoteLane.h"
#include "race/gameManager.h"

namespace snail {

using namespace race_message;

// Runs one race shared by two phones, with the host deciding and the guest following. Start hangs
// callbacks on the layout's objects according to the role, so that local events become reports to
// the RoomRace; Update trades snapshots with it each frame and passes its queued messages to
// Apply, which turns them into game actions. Hold stops and restarts the engine's clock. All of
// this rests on `race`, which Start clears when a lane is missing.
PlayerSlot* RoomRaceDriver::Slot(int lane) const {
  if (!controller || lane < 0 || static_cast<std::size_t>(lane) >= controller->myPlayerSlots.size()) return nullptr;
  return controller->myPlayerSlots[static_cast<std::size_t>(lane)].get();
}

// Works on a copy, so the new name, score and number do not reach other holders of the slot's old
// profile object. The slot must already have a profile.
void RoomRaceDriver::AdoptFriendLane(const RoomRace& race, PlayerSlot& slot) {
  // The friend's profile is the friend's phone's to score and store: here it has the computer's
  // number, which keeps it out of the profile list and the uploads.
  auto profile = std::make_shared<Profile>(*slot.MyProfile);
  profile->PlayerID = Profile::kComputerPlayerID;
  if (race.friendPlayer) {
    profile->PlayerProfileName = race.friendPlayer->name;
    profile->SnailColorIndexNumber = race.friendPlayer->color;
    profile->PlayerScore = race.friendPlayer->score;
  }
  // The friend's rank is the friend's phone's to know.
  profile->GlobalRank = 0;
  slot.MyProfile = profile;
  PrefsManager::RaceFriend = profile;
  // Must equal the profile's PlayerID: gameManager finds the winning slot by comparing the two,
  // and by this number keeps a friend's win from being stored.
  slot.PlayerNumber = Profile::kComputerPlayerID;
}

void RoomRaceDriver::Start() {
  PlayerSlot* own = race ? Slot(race->ownLane()) : nullptr;
  PlayerSlot* other = race ? Slot(race->friendLane()) : nullptr;
  if (!own || !other) {
    Log::Error("The race against a friend has no race or no lanes: it runs on this phone alone");
    // With no race, Update and OnDestroy do nothing for the link, and waitsForGo keeps its
    // default, so the camera's stop starts the game.
    race = nullptr;
    return;
  }
  const bool host = race->isHost();
  if (!pickup && bonus) pickup = bonus->NewBonus;
  remote_ = &other->gameObject().AddComponent<RemoteLane>();

  // gameManager reads this flag only when the camera stops, so it does not matter which Start runs
  // first.
  controller->waitsForGo = !host;
  if (host && controller->camController)
    controller->camController->OnCameraMovementStopped.AddListener([this] {
      if (race) race->StartRace();
    });
  if (falcon) {
    falcon->keepsTime = host;
    if (host)
      falcon->OnVictimChosen = [this](int lane) {
        if (race && lane >= 0) race->FalconAttack(lane);
      };
  }
  if (bonus) {
    bonus->keepsTime = host;
    if (host)
      bonus->OnPlaced = [this](std::int32_t kind, std::int32_t side, float x) {
        if (race) race->PlaceBonus(static_cast<std::uint8_t>(kind), side, x);
      };
  }
  // This phone's touches and crossing are the host's to rule; the friend's lane touches nothing here.
  if (pickup)
    pickup->OnTouched = [this](std::int32_t side) {
      // A touch is only reported here; the bonus is granted when BonusTaken comes out of the
      // message queue.
      if (race && side == race->ownLane()) race->ReportBonusTouched();
      return true;
    };
  if (finishLine)
    finishLine->OnCrossing = [this, own](PlayerSlot& slot) {
      // `own` serves only to compare addresses, so a crossing in the friend's lane is not
      // reported.
      if (race && &slot == own) race->ReportCrossed();
      return true;
    };
  if (host) {
    Field field{race->fieldSeed(), {}};
    for (int lane = 0; lane < 2; ++lane)
      if (PlayerSlot* slot = Slot(lane))
        field.barriers[static_cast<std::size_t>(lane)] =
            static_cast<std::uint8_t>(BarrierController::BarrierCountFor(slot->MyProfile->PlayerScore));
    race->SendField(field);
  }
}

void RoomRaceDriver::Update() {
  if (!race) return;
  PlayerSlot* own = Slot(race->ownLane());
  if (!own) return;
  // The link's time is the real one: a held race still says so to the friend.
  race->Update(Time::unscaledDeltaTime(), RemoteLane::SnapshotOf(*own));
  if (remote_) remote_->Show(race->friendSnail());
  // The friend's snail broke the barriers it has passed on its own phone.
  if (PlayerSlot* other = Slot(race->friendLane()); other && other->mySnail) {
    // Read after Show has moved the snail, so barriers break against this frame's place. With the
    // snail at x 500, a barrier at 480 breaks and one at exactly 500 waits.
    const float at = other->mySnail->transform().position().x;
    for (BarrierBehaviour* barrier : other->GetComponentsInChildren<BarrierBehaviour>())
      if (!barrier->isBreaking && barrier->transform().position().x < at) barrier->Break();
  }
  while (std::optional<RaceMessage> message = race->Next()) Apply(*message);
  // Asked every frame, after the messages; Hold ignores an unchanged value.
  Hold(race->state() == RoomRaceState::Held);
  if (race->state() == RoomRaceState::Ended && !ended_) {
    // The state can stay Ended for many frames, and this flag lets OnEnded run once.
    ended_ = true;
    Hold(false);
    if (OnEnded) OnEnded(race->endReason());
  }
}

// Host-only decisions (go, dive, placing) are skipped on the host, which has already acted on them
// itself; BonusTaken and Finish are applied on both phones.
void RoomRaceDriver::Apply(const RaceMessage& message) {
  const bool host = race->isHost();
  if (std::holds_alternative<race_message::Start>(message.body) && !host) {
    if (controller) controller->GameStart();
  } else if (const auto* field = std::get_if<Field>(&message.body); field && field->seed != race->fieldSeed()) {
    Log::Error("The friend's field (seed " + std::to_string(field->seed) + ") is not this phone's (" +
               std::to_string(race->fieldSeed()) + "): the barriers may differ");
  } else if (const auto* attack = std::get_if<race_message::FalconAttack>(&message.body); attack && !host) {
    if (falcon) falcon->DiveAt(attack->lane);
  } else if (const auto* placed = std::get_if<BonusPlaced>(&message.body); placed && !host) {
    if (bonus) bonus->PlaceAt(placed->kind, placed->x);
  } else if (const auto* taken = std::get_if<BonusTaken>(&message.body)) {
    if (pickup) pickup->Grant(taken->lane);
  } else if (const auto* finish = std::get_if<race_message::Finish>(&message.body)) {
    PlayerSlot* winner = Slot(finish->winner);
    // An unknown lane or a race already over is dropped, so a repeated Finish cannot add the score
    // twice.
    if (!controller || !winner || gameManager::HasEnded()) return;
    Log::Info("The race is won by " + winner->MyProfile->Name() + " in lane " + std::to_string(finish->winner));
    // Set before GameEnd, which settles nothing without a winning profile.
    gameManager::WinningProfile = winner->MyProfile;
    if (finishLine) finishLine->winner = winner->MyProfile;
    controller->GameEnd();
  }
}

void RoomRaceDriver::Hold(bool held) {
  if (held == holding_) return;
  holding_ = held;
  Engine::Current().clock().paused = held;
  if (waiting) waiting->gameObject().SetActive(held);
  if (held) Log::Info("The race stands: " + std::string(RoomRace::kWaitingText));
}

void RoomRaceDriver::OnDestroy() {
  // The clock belongs to the engine, not to this screen: left paused, it would stay so on the next
  // one.
  Hold(false);
  // The screen left mid-race (the back button): the friend's race ends too.
  if (race) race->Leave();
}

}  // namespace snail
