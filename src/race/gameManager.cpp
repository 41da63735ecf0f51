// The race screen's controller.
#include "race/gameManager.h"
#include "common/ScreenNumber.h"

#include <algorithm>
#include <cmath>

#include "ai/AIController.h"
#include "audio/RaceAudio.h"
#include "common/Activator.h"
#include "common/LerpPosition.h"
#include "common/RaceColors.h"
#include "common/SnailColor.h"
#include "controls/ButtonController.h"
#include "controls/ButtonPulseReceiver.h"
#include "controls/WheelController.h"
#include "hazards/BonusManager.h"
#include "hazards/FalController.h"
#include "lane/SnailController.h"
#include "online/OnlineHighscoreManager.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/core/Mathf.h"
#include "platform/render/Sprite.h"
#include "profiles/PrefsManager.h"
#include "race/Breathe.h"
#include "race/CamController.h"
#include "race/FinishLine.h"
#include "race/PlayerSlot.h"

namespace snail {

// Runs a race from set-up to the win screen. Awake collects the slots, gives them profiles and
// derives CombinedScore, then DiffLevel, then the field length, each from the one before. The
// camera's stop event starts the race and the finish line's event ends it. GameEnd freezes the
// lanes, works out the winning and losing slot numbers, settles the score and starts coroutines
// that animate the points, follow the upload and load the next screen. Those coroutines run side
// by side and read the slot numbers and WinningProfile, so these must be settled first.
float gameManager::DifficultyFor(float combinedScore) {
  const float t = Mathf::Clamp01(std::sqrt(std::max(0.0f, combinedScore) / kTopCombinedScore));
  return Mathf::Clamp(10.0f * t, 1.0f, 10.0f);
}

// The limit itself still gives the short field. Just above 10000 the level is about 1.41 and the
// factor jumps from 0.5 to about 1.19; at level 10 it is about 3.16.
float gameManager::FieldFactorFor(float combinedScore, float diffLevel) {
  return combinedScore <= kShortFieldScore ? 0.5f : std::sqrt(diffLevel);
}

// A gain of 1000 holds five whole spacings and gives 4; anything below 340 gives 0. The one taken
// off is the last dot, which the animation spawns separately.
int gameManager::DotCountFor(float d) { return std::max(0, static_cast<int>(std::floor(d / kDotSpacing)) - 1); }

// Null for an index out of range as well as for an empty reference, so callers need one test.
PlayerSlot* gameManager::Slot(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= myPlayerSlots.size()) return nullptr;
  return myPlayerSlots[static_cast<std::size_t>(index)].get();
}

bool gameManager::WinnerIsComputer() const {
  PlayerSlot* winner = Slot(WinningPlayerSlotNumber);
  // Also a friend's lane in a two-phone race: its profile is not this phone's to score or upload.
  return winner && (winner->isAI || winner->PlayerNumber == Profile::kComputerPlayerID);
}

void gameManager::Awake() {
  // A new race waits for its own opening move: the falcon's timer must not run during it.
  SetHasStarted(false);
  RaceAudio::PlayRunningMusic();
  numberOfPlayers = PrefsManager::NumberOfPlayers;
  InitPlayerSlots();
  // The score server client lives from an earlier screen; a race started on its own has none. An
  // upload of a race left before its answer came must not pass for this race's own.
  if (OnlineHighscoreManager* online = OnlineHighscoreManager::Instance()) {
    online->RestartDownloadFlags();
    online->FinishedUploading = false;
  }
  initField();
}

void gameManager::InitPlayerSlots() {
  myPlayerSlots.clear();
  for (PlayerSlot* slot : GetComponentsInChildren<PlayerSlot>(true)) myPlayerSlots.emplace_back(slot);
  // The flag must be set before the loop below, which picks the player number by it, and before
  // profiles are handed out, which skips computer slots.
  if (numberOfPlayers < 2)
    if (PlayerSlot* second = Slot(1)) second->isAI = true;
  for (std::size_t i = 0; i < myPlayerSlots.size(); ++i) {
    PlayerSlot* slot = myPlayerSlots[i].get();
    if (!slot) continue;
    slot->PlayerNumber =
        slot->isAI ? Profile::kComputerPlayerID : PrefsManager::SelectedProfile[std::min<std::size_t>(i, 1)];
  }
  InitPlayerProfile();
  SetDiffLevel();
}

// PlayerNumber serves as an index into the profile list here, while the end of the race compares
// it with PlayerID. Both work together as long as a profile's PlayerID is its position in the
// list.
void gameManager::InitPlayerProfile() {
  PrefsManager::LoadUserData();
  for (std::size_t i = 0; i < myPlayerSlots.size(); ++i) {
    PlayerSlot* slot = myPlayerSlots[i].get();
    if (!slot || slot->isAI) continue;
    Profile* entry = PrefsManager::playerProfileList.At(slot->PlayerNumber);
    if (!entry) {
      // A selection that points past the list would leave the lane without a player; it races
      // with the layout's empty profile instead.
      Log::Error("No profile " + std::to_string(slot->PlayerNumber) + " for lane " + std::to_string(i));
      continue;
    }
    slot->MyProfile = PrefsManager::playerProfileList[static_cast<std::size_t>(slot->PlayerNumber)];
  }
}

void gameManager::SetDiffLevel() {
  // Against the computer, slot 1 still holds the layout's empty profile here: only the person's
  // score counts.
  CombinedScore = 0;
  for (int i = 0; i < 2; ++i)
    if (PlayerSlot* slot = Slot(i)) CombinedScore += slot->MyProfile->PlayerScore;
  // Scores of 20000 and 25000 add up to 45000, the root of 45000 / 500000 is 0.3, and the level is
  // 3.
  DiffLevel = DifficultyFor(CombinedScore);
  // Also in a two-person race, where slot 1's computer player is switched off.
  if (PlayerSlot* slot = Slot(1))
    if (auto* ai = slot->GetComponent<AIController>()) ai->DifficultyLevel = DiffLevel;
}

// Multiplies the scale the field has now, so it may run once per layout. With a layout scale of 20
// and a factor of 0.5 the scale becomes 10, the field moves 5 to the right and the finish line
// stands at x = 1000.
void gameManager::initField() {
  if (!Field) return;
  const float factor = FieldFactorFor(CombinedScore, DiffLevel);
  Transform& field = Field->transform();
  Vector3 scale = field.localScale();
  scale.x *= factor;
  field.SetLocalScale(scale);
  Vector3 position = field.localPosition();
  // Uses the scale after the factor, so the shift follows the new length.
  position.x += scale.x / 2;
  field.SetLocalPosition(position);
  if (FinishLineObject) {
    Transform& line = FinishLineObject->transform();
    line.SetPosition({100 * scale.x, line.position().y, 0});
  }
}

void gameManager::Start() {
  if (camController)
    camController->OnCameraMovementStopped.AddListener([this] {
      if (!waitsForGo) GameStart();
    });
  if (finishLine) finishLine->OnFinishLineCrossing.AddListener([this] { GameEnd(); });
}

void gameManager::GameStart() {
  SetHasStarted(true);
  SetHasEnded(false);
}

// The order matters: UpdateWinnerAndLoser sets the slot numbers by which the score step decides
// whether the computer won and the animation finds its two lanes.
void gameManager::GameEnd() {
  SetHasEnded(true);
  if (!WinningProfile) return;  // a crossing with no lane behind it settles nothing
  PauseSnailsAndFalcon();
  for (auto& ref : myPlayerSlots)
    if (PlayerSlot* slot = ref.get())
      if (slot->MyButtonController && slot->MyButtonController->myLerpPosition)
        slot->MyButtonController->myLerpPosition->targetToOrigin();
  UpdateWinnerAndLoser();
  DealWithScoreAndRanks();
  BonusManager::DoesBonusExist = false;
  if (camController) camController->victoryShot();
  // Runs beside the points animation and does not wait for it.
  StartCoroutine(goToWinScreen(WinningProfile));
  Activator::Deactivate(Wheels);
}

void gameManager::PauseSnailsAndFalcon() {
  for (auto& ref : myPlayerSlots) {
    PlayerSlot* slot = ref.get();
    if (!slot || !slot->mySnail) continue;
    if (auto* receiver = slot->mySnail->GetComponent<ButtonPulseReceiver>()) receiver->Pause();
    slot->mySnail->GameEnd();
  }
  for (Clip* clip : FindObjectsOfType<Clip>()) clip->Pause();
  // Clears the flag instead of disabling the component: OffscreenBreathing counts owed frames and
  // puts flowers to sleep by this flag, so sleeping scenery stops owing frames too.
  for (Breathe* breathe : FindObjectsOfType<Breathe>()) breathe->isBreathing = false;
  if (MyFalController) MyFalController->Stop();
}

void gameManager::UpdateWinnerAndLoser() {
  for (std::size_t i = 0; i < myPlayerSlots.size(); ++i) {
    PlayerSlot* slot = myPlayerSlots[i].get();
    if (!slot) continue;
    // The computer is matched the same way, since its slot number and its profile both carry
    // kComputerPlayerID.
    if (slot->PlayerNumber == WinningProfile->PlayerID) {
      WinningPlayerSlotNumber = static_cast<int>(i);
      PrefsManager::CurrentWinner = slot->PlayerNumber;
    } else {
      LosingPlayerSlotNumber = static_cast<int>(i);
      PrefsManager::CurrentLoser = slot->PlayerNumber;
    }
  }
}

// The winner gains the distance between the two snails, one point per unit, or nothing if a snail
// is missing. A computer's win is animated but neither uploaded nor saved.
void gameManager::DealWithScoreAndRanks() {
  const float origScore = WinningProfile->PlayerScore;
  PlayerSlot* first = Slot(0);
  PlayerSlot* second = Slot(1);
  float distance = 0;
  if (first && second && first->mySnail && second->mySnail)
    distance = Vector3::Distance(first->mySnail->transform().position(), second->mySnail->transform().position());
  const float newScore = origScore + distance;
  WinningProfile->PlayerScore = newScore;
  if (!WinnerIsComputer()) {
    if (OnlineHighscoreManager* online = OnlineHighscoreManager::Instance()) {
      // Reset before the upload starts, so the coroutine below does not take an earlier upload's
      // flag for this one.
      online->RestartDownloadFlags();
      OnlineHighscoreManager::AddNewHighscore(WinningProfile->Name(), newScore);
    }
    StartCoroutine(CheckFinishedUploadingAndUpdateLocalRanks());
    // The list entry is what SaveUserData is meant to store, so it gets the new score before the
    // save.
    if (Profile* entry = PrefsManager::playerProfileList.At(WinningProfile->PlayerID)) entry->PlayerScore = newScore;
    PrefsManager::SaveUserData();
  }
  StartCoroutine(CreatePointsAndAnimation(newScore, origScore));
}

Routine gameManager::CheckFinishedUploadingAndUpdateLocalRanks() {
  // After a failed upload (or with no client) this waits until the screen is left.
  co_await wait::until([] {
    OnlineHighscoreManager* online = OnlineHighscoreManager::Instance();
    return online && online->FinishedUploading;
  });
  // Fetched again, because the pointer seen inside the wait does not outlive it.
  if (OnlineHighscoreManager* online = OnlineHighscoreManager::Instance()) {
    online->UpdateLocalStatsForWinnerAndLoser();
    online->FinishedUploading = false;
  }
  co_await wait::frame();
}

Routine gameManager::goToWinScreen(std::shared_ptr<Profile> /*winningProfile*/) {
  co_await wait::seconds(2);
  if (!WinnerIsComputer() && OnlineHighscoreManager::Instance()) {
    StartCoroutine(OnlineHighscoreManager::WaitForUpdatingWinnerAndLoser());
    co_await wait::until([] {
      OnlineHighscoreManager* online = OnlineHighscoreManager::Instance();
      // A client that disappears also ends the wait, so the win screen still loads.
      return !online || online->FinishFlag;
    });
    if (OnlineHighscoreManager* online = OnlineHighscoreManager::Instance()) {
      online->FinishedUpdatingWinnerAndLoser = false;
      online->FinishFlag = false;
      online->UpdateLocalStats();
    }
  }
  // This state outlives the screen, so it is cleared before leaving.
  SetHasEnded(false);
  // The win screen is built by its own layout; until then screen 6 loads empty.
  Screens::Load(kWinScreen);
}

// A gain of 1000 gives 4 dots worth 250 points each. Each adds 0.25 to the label and is followed
// by a wait of 0.25 seconds, so the count takes about a second whatever the number of dots. The
// last dot then comes with the final score.
Routine gameManager::CreatePointsAndAnimation(float _targetScore, float _origScore) {
  const float d = _targetScore - _origScore;
  // In thousands, and set before SetScoreText shows it at the end.
  PrefsManager::PointsAdded = static_cast<double>(d) / 1000;
  const int n = DotCountFor(d);
  const float valuePerDot = n > 0 ? d / static_cast<float>(n) : 0;

  PlayerSlot* winner = Slot(WinningPlayerSlotNumber);
  if (PointTemplate && winner) {
    Color color = SnailColor::GetColor(WinningProfile->SnailColorIndexNumber);
    if (winner->isAI)
      color = RaceColors::ComputerDark();
    else if (winner->isSnailAway)
      color = Color::White();
    // Set on the template, so every dot spawned after it carries it.
    if (Sprite* sprite = PointTemplate->GetComponent<Sprite>()) sprite->SetColor(color);
  }
  auto spawnDot = [&](int i) {
    RaceAudio::DotPickup();
    PlayerSlot* loser = Slot(LosingPlayerSlotNumber);
    if (!PointTemplate || !loser || !loser->mySnail) return;
    Transform& snail = loser->mySnail->transform();
    // Dot 0 lies 4500 to the left of the loser's local x and dot 4 at 3820 to the left, as each
    // step adds 170.
    const float x = snail.localPosition().x + static_cast<float>(i) * kDotSpacing + kDotRowStart;
    Instantiate(*PointTemplate, {x, 0, 0}, {}, &snail);
  };
  const float step = n > 0 ? 1.0f / static_cast<float>(n) : 0;
  for (int i = 0; i < n; ++i) {
    spawnDot(i);
    // Slots and snails may be gone once the screen has moved on; re-check after every wait.
    if (PlayerSlot* w = Slot(WinningPlayerSlotNumber)) w->AddScoreToScoreText(valuePerDot / 1000);
    co_await wait::seconds(step);
  }
  spawnDot(n);
  // Replaces the summed label text with the target score, so rounding in the steps does not
  // remain.
  if (PlayerSlot* w = Slot(WinningPlayerSlotNumber)) w->SetScoreText(Activator::ScoreToCM(_targetScore));
  // With no dots before the last one the wait of 1/n would never end: the routine is over.
  if (n == 0) co_return;
  co_await wait::seconds(step);
  co_await wait::frame();
}

}  // namespace snail
