// The room's versus screen's controller.
#include "screens/room/RoomVersusController.h"

#include "common/ScreenNumber.h"
#include "common/SnailColor.h"
#include "online/RoomSession.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextLabel.h"
#include "profiles/PrefsManager.h"
#include "race/RoomRaceDriver.h"
#include "screens/room/RoomScreenController.h"
#include "screens/versus/SnailChangeButton.h"
#include "screens/versus/VSManager.h"
#include "screens/widgets/ClipButton.h"

namespace snail {

namespace {

// Keeps two views of the room in step through the shared RoomSession. Each Update first publishes
// the profile the selector shows, then starts the race if the session has one, and last redraws
// the friend's card and the status line from the session. READY is stored in the session and not
// here, so a newly made controller picks it up in Start. Once the race is loading, a flag keeps
// later frames from starting it again.
RoomSession& Session() { return Engine::Current().System<RoomSession>(); }

}  // namespace

void RoomVersusController::Start() { ShowReady(Session().own().ready); }

void RoomVersusController::Ready() {
  VSManager* manager = Manager.get();
  if (!manager || Session().own().ready) return;
  // With no profile to race, the player goes to make one and is not marked ready.
  if (!manager->CanStart()) {
    manager->CreateNew(0);
    return;
  }
  // Saved before the ready mark goes out, because StartRace later copies the first slot into this
  // phone's lane.
  manager->UpdateSelectedSnailsInPrefs();
  // A changed copy is sent back whole, so name, colour and score stay as last published.
  RoomPlayer own = Session().own();
  own.ready = true;
  Session().SetOwn(own);
  ShowReady(true);
}

void RoomVersusController::StartRace(RoomRace& race) {
  // Set first, since Update may run again before the new screen takes over and would find the same
  // race still there.
  raceLoaded_ = true;
  // This phone's profile (the selector's, put in the first slot by READY) races in its own lane;
  // the race screen gives the friend's lane the friend's player.
  auto& selected = PrefsManager::SelectedProfile;
  // In lane 1 the first slot's profile is copied to slot 1; in lane 0 the slot is assigned to
  // itself and nothing changes.
  selected[static_cast<std::size_t>(race.ownLane())] = selected[0];
  PrefsManager::NumberOfPlayers = 2;
  RoomRaceDriver::Pending = &race;
  Log::Info("Room " + Session().link().code() + ": racing the friend, in lane " + std::to_string(race.ownLane()));
  Screens::Load(kRaceScreen);
}

// Swaps the button for the text in its place. The arrows and NEW are only ever hidden here, never
// brought back, so ready is final for this screen.
void RoomVersusController::ShowReady(bool ready) {
  if (GameObject* button = ReadyButton.get()) button->SetActive(!ready);
  if (TextLabel* text = ReadyText.get()) text->gameObject().SetActive(ready);
  // A ready player's snail is settled: no arrows, no NEW.
  if (!ready || !Manager) return;
  for (SnailChangeButton* arrow : Manager->GetComponentsInChildren<SnailChangeButton>())
    arrow->gameObject().SetActive(false);
  for (ClipButton* button : Manager->GetComponentsInChildren<ClipButton>())
    if (button->ButtonNumber == ClipButton::kNewProfile0) button->gameObject().SetActive(false);
}

void RoomVersusController::Update() {
  RoomSession& session = Session();
  const SnailSelector* selector =
      Manager && !Manager->SnailSelectors.empty() ? Manager->SnailSelectors.front().get() : nullptr;
  // Published on every frame with the ready mark carried over from the session; a plain false
  // there would undo READY on the next frame. Nothing is sent until the selector shows a snail
  // with a profile.
  if (selector && selector->isShowingSnail() && selector->CurrentProfile)
    session.SetOwn({selector->CurrentProfile->Name(), selector->CurrentProfile->SnailColorIndexNumber,
                    session.own().ready, selector->CurrentProfile->PlayerScore});
  if (RoomRace* race = session.race(); race && !raceLoaded_) StartRace(*race);

  const std::optional<RoomPlayer>& friendPlayer = session.friendPlayer();
  // Snail and question mark are set from opposite tests, so just one of them stands on the card.
  if (GameObject* snail = FriendSnail.get()) snail->SetActive(friendPlayer.has_value());
  if (GameObject* unknown = FriendUnknown.get()) unknown->SetActive(!friendPlayer.has_value());
  if (friendPlayer) {
    if (Clip* helmet = FriendHelmet.get()) helmet->SetColor(SnailColor::GetColor(friendPlayer->color), Color::Clear());
  }
  if (TextLabel* name = FriendName.get()) name->SetText(friendPlayer ? friendPlayer->name : "YOUR FRIEND");
  if (TextLabel* state = FriendState.get()) state->SetText(friendPlayer && friendPlayer->ready ? "READY!" : "CHOOSING");

  const RoomLink& link = session.link();
  // Shares the room screen's wording; a text that is not empty also serves as the sign that the
  // room is over, which hides READY and brings up HOME.
  std::string line = RoomScreenController::LineFor(link.state(), link.reason());
  const bool over = !line.empty();
  if (over) {
    if (GameObject* button = ReadyButton.get()) button->SetActive(false);
  } else if (session.bothReady()) {
    line = "BOTH READY: OFF YOU GO!";
  } else {
    line = session.own().ready ? "WAITING FOR YOUR FRIEND TO BE READY" : "PICK YOUR SNAIL, THEN READY";
  }
  if (GameObject* home = HomeButton.get()) home->SetActive(over);
  if (TextLabel* text = Line.get()) text->SetText(line);
}

}  // namespace snail
