// The versus screen's controller.
#include "screens/versus/VSManager.h"

#include <string>

#include "audio/AudioManager.h"
#include "common/Activator.h"
#include "common/ScreenNumber.h"
#include "online/OnlineHighscoreManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Wait.h"
#include "profiles/PrefsManager.h"
#include "profiles/SelectedProfiles.h"
#include "screens/widgets/Persistent.h"

namespace snail {

namespace {
// Runs a versus screen from the shared profile list and the stored selection. Awake loads both,
// repairs the selection and hands each side a position through SetSnailSelector, which keeps two
// sides apart. From then on the selectors hold the current choice, and Switch changes only them.
// UpdateSelectedSnailsInPrefs copies their positions back to the selection and saves it, which has
// to happen before StartVS or CreateNew loads another screen.
constexpr float kDownloadSettleSeconds = 1.2f;
}

void VSManager::Awake() {
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlayMusic(MusicPlayer::MusicTrack::VS);
    audio->AddMusic(MusicPlayer::MusicTrack::NewUser);
    audio->FadeOutSecondAudioSource();
  }
  SnailSelectors.clear();
  for (SnailSelector* selector : GetComponentsInChildren<SnailSelector>(true)) SnailSelectors.emplace_back(selector);

  PrefsManager::LoadUserData();
  PrefsManager::LoadSelectedProfiles();
  // Needs both loads above, since it checks the stored positions against the list's length, and
  // must come before the selectors are given those positions.
  BringSelectionIntoList();
  StartCoroutine(CheckFinishedDownloading());
  PrefsManager::SaveUserData();

  LoadSnailSelectors();
  for (int i = 0; i < selectorCount(); ++i) {
    SetSnailSelector(i, PrefsManager::SelectedProfile[static_cast<std::size_t>(i)]);
    // The selector needs its own copy of the flag because ChangeSnail decides by it whether to
    // skip the other side's profile.
    if (SnailSelector* selector = Selector(i)) selector->is1p = is1p;
  }
  if (SelectedProfiles::CurrentlyCreatingProfile) {
    // Cleared at once so that the request is acted on a single time and a later visit keeps the
    // stored selection.
    SelectedProfiles::CurrentlyCreatingProfile = false;
    const std::int32_t count = PrefsManager::playerProfileList.Count();
    // The new profile is the last of the list; its position is its number.
    if (count > 1 && SelectedProfiles::CurrentlyCreatingSlot < selectorCount())
      SetSnailSelector(SelectedProfiles::CurrentlyCreatingSlot, count - 1);
  }
}

void VSManager::BringSelectionIntoList() const {
  const std::int32_t count = PrefsManager::playerProfileList.Count();
  auto& selected = PrefsManager::SelectedProfile;
  for (std::size_t side = 0; side < selected.size(); ++side) {
    // With three profiles a stored pair of 7 and -1 becomes 0 and 1. With one profile both sides
    // fall back to 0.
    if (selected[side] >= 0 && selected[side] < count) continue;
    const std::int32_t fixed = count == 0 ? 0 : std::min<std::int32_t>(static_cast<std::int32_t>(side), count - 1);
    Log::Info("Selected_" + std::to_string(side) + " " + std::to_string(selected[side]) +
              " is not a profile of the list; showing " + std::to_string(fixed));
    selected[side] = fixed;
  }
  // Two valid positions can still be equal: with three profiles, 2 and 2 become 2 and 0.
  if (!is1p && count >= 2 && selected[0] == selected[1]) selected[1] = Activator::nfmod(selected[0] + 1, count);
}

// Gives null both for a number outside the sides and for a reference that no longer holds, so
// callers check the result. On a screen with one selector, asking for side 1 is such a case.
SnailSelector* VSManager::Selector(int n) const {
  if (n < 0 || n >= selectorCount()) return nullptr;
  return SnailSelectors[static_cast<std::size_t>(n)].get();
}

void VSManager::LoadSnailSelectors() {
  for (int i = 0; i < selectorCount(); ++i) InitSnailSelector(i);
}

void VSManager::InitSnailSelector(int SelectorNumber) {
  SnailSelector* selector = Selector(SelectorNumber);
  if (!selector) return;
  selector->MySelectorNumber = SelectorNumber;
  // Side n needs at least n + 1 profiles: with a single profile side 0 is filled and side 1 is
  // hidden, along with the start and swap buttons.
  if (SelectorNumber < PrefsManager::playerProfileList.Count()) {
    SetSnailSelector(SelectorNumber, PrefsManager::SelectedProfile[static_cast<std::size_t>(SelectorNumber)]);
    return;
  }
  selector->HideSnail();
  if (GameObject* start = VSButton.get()) start->SetActive(false);
  if (GameObject* swap = SwitchButton.get()) swap->SetActive(false);
}

void VSManager::SetSnailSelector(int SelectorNumber, int PlayerNumber) {
  SnailSelector* selector = Selector(SelectorNumber);
  if (!selector) return;
  selector->isInitialized = true;
  if (!is1p) {
    const SnailSelector* other = Selector(1 - SelectorNumber);
    // A selector not yet initialized still holds its default position 0, which must not count as
    // taken while the sides are being filled in turn. Otherwise a taken position moves on by one:
    // with three profiles and the other side at 2, a request for 2 gives 0.
    if (other && other->isInitialized && other->CurrentPlayerNumber == PlayerNumber)
      PlayerNumber = Activator::nfmod(PlayerNumber + 1, PrefsManager::playerProfileList.Count());
  }
  selector->CurrentPlayerNumber = PlayerNumber;
  selector->UpdateSnail();
}

void VSManager::Switch() {
  if (is1p) return;
  SnailSelector* a = Selector(0);
  SnailSelector* b = Selector(1);
  if (!a || !b) return;
  // Both positions are exchanged before either card is redrawn. Going through SetSnailSelector
  // would find each number taken by the other side and move it on.
  std::swap(a->CurrentPlayerNumber, b->CurrentPlayerNumber);
  a->UpdateSnail();
  b->UpdateSnail();
}

bool VSManager::CanStart() const {
  if (selectorCount() == 0) return false;
  const std::int32_t count = PrefsManager::playerProfileList.Count();
  for (int i = 0; i < selectorCount(); ++i) {
    const SnailSelector* selector = Selector(i);
    if (!selector || !selector->isShowingSnail()) return false;
    if (selector->CurrentPlayerNumber < 0 || selector->CurrentPlayerNumber >= count) return false;
  }
  // The loop has already shown that both selectors exist, so they can be used here without another
  // check.
  return selectorCount() < 2 || Selector(0)->CurrentPlayerNumber != Selector(1)->CurrentPlayerNumber;
}

void VSManager::StartVS() {
  if (!CanStart()) {
    Log::Info("Race not started: every side needs its own profile");
    return;
  }
  UpdateSelectedSnailsInPrefs();
  Screens::Load(kRaceScreen);
}

void VSManager::UpdateSelectedSnailsInPrefs() {
  for (int i = 0; i < selectorCount() && i < 2; ++i)
    if (const SnailSelector* selector = Selector(i))
      PrefsManager::SelectedProfile[static_cast<std::size_t>(i)] = selector->CurrentPlayerNumber;
  PrefsManager::SaveSelectedProfiles(selectorCount());
}

void VSManager::BackToMenu() { Screens::Load(kHomeScreen); }

void VSManager::CreateNew(int SelectorNumber) {
  SelectedProfiles::CurrentlyCreatingProfile = true;
  SelectedProfiles::CurrentlyCreatingSlot = SelectorNumber;
  // Taken from the active screen's number, so it has to be read before the new screen is loaded.
  Persistent::is1p = Screens::ActiveNumber() == kVersus1PScreen;
  Persistent::isRoom = Screens::ActiveNumber() == kRoomVersusScreen;
  // Every side keeps what it shows, the side being created for too: a player who goes back without
  // saving finds their own profile there (a swap or a step of the arrows included), never another's.
  UpdateSelectedSnailsInPrefs();
  Screens::Load(kNewProfileScreen);
}

Routine VSManager::CheckFinishedDownloading() {
  if (!OnlineHighscoreManager::Instance()) {
    co_await wait::frame();
    co_return;
  }
  for (int i = 0; i < 3; ++i) {
    // Fetched again on each pass because the client may have gone during the wait.
    OnlineHighscoreManager* client = OnlineHighscoreManager::Instance();
    if (!client) break;
    const bool finished = client->FinishedDownloading;
    // The flag is cleared before waiting, so a download that finishes during the wait is seen by
    // the next pass. Three passes allow at most 3.6 seconds of waiting; a pass that finds the flag
    // unset does not wait.
    client->FinishedDownloading = false;
    if (finished) co_await wait::seconds(kDownloadSettleSeconds);
  }
  co_await wait::frame();
  co_await wait::frame();
}

}  // namespace snail
