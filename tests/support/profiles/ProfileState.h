// Puts the profile statics back to their start values, so each test begins as the program does.
#pragma once

#include "profiles/PrefsManager.h"
#include "profiles/SelectedProfiles.h"

namespace snail::test {

inline void ResetProfileState() {
  PrefsManager::playerProfileList = ProfileList();
  PrefsManager::SelectedProfile = {0, 0};
  PrefsManager::CurrentWinner = 0;
  PrefsManager::CurrentLoser = 0;
  PrefsManager::PointsAdded = 0;
  PrefsManager::NumberOfPlayers = 0;
  SelectedProfiles::CurrentlyCreatingProfile = false;
  SelectedProfiles::CurrentlyCreatingSlot = 0;
}

}  // namespace snail::test
