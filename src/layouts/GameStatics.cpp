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
#include "screens/GameMessages.h"
#include "screens/MessageManager.h"
#include "screens/Persistent.h"

namespace snail {

// Runs the static reset of eleven classes one after another, with no condition and no result to
// check. It keeps no state of its own and touches no scene object directly; a class left out of
// this list keeps its old values.
void ResetGameStatics() {
  RaceState::ResetStatics();
  gameManager::ResetStatics();
  BonusManager::ResetStatics();
  PrefsManager::ResetStatics();
  SelectedProfiles::ResetStatics();
  AudioManager::ResetStatics();
  OnlineHighscoreManager::ResetStatics();
  Persistent::ResetStatics();
  GameMessages::ResetStatics();
  MessageManager::ResetStatics();
  AdManager::ResetStatics();
}

}  // namespace snail
