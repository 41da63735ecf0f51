// The race the benchmarks time: ANNA against the computer's BEN, started on the race screen.
#pragma once

#include <string>

#include "layouts/ScreenTable.h"
#include "platform/core/Engine.h"
#include "profiles/PrefsManager.h"
#include "race/gameManager.h"

namespace snail {

inline void StartBenchRace(Engine& engine) {
  PrefsManager::playerProfileList = ProfileList();
  PrefsManager::playerProfileList.Add(Profile(std::string("ANNA"), 3, 0));
  PrefsManager::playerProfileList.Add(Profile(std::string("BEN"), 4, 1));
  PrefsManager::SelectedProfile = {0, 1};
  PrefsManager::NumberOfPlayers = 1;
  gameManager::SetHasEnded(false);
  engine.screens().LoadNow(kRaceScreen);
}

}  // namespace snail
