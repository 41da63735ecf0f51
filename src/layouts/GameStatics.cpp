// Resetting the state that outlives screens.
#include "layouts/GameStatics.h"

#include "ads/AdManager.h"
#include "audio/AudioManager.h"
#include "hazards/BonusManager.h"
#include "lane/RaceState.h"
#include "online/OnlineHighscoreManager.h"
#include "profiles/PrefsManager.h"
#include "profiles/SelectedProfiles.h"
#include "race/gameManager.h"

namespace snail {

void ResetGameStatics() {
  RaceState::ResetStatics();
  gameManager::ResetStatics();
  BonusManager::ResetStatics();
  PrefsManager::ResetStatics();
  SelectedProfiles::ResetStatics();
  AudioManager::ResetStatics();
  OnlineHighscoreManager::ResetStatics();
  AdManager::ResetStatics();
}

}  // namespace snail
