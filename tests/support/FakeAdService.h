// An ad service for tests: readiness switched by the test, every show counted by placement, and
// an ad that stays up until the test closes it.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"

namespace snail::test {

class FakeAdService final : public AdService {
 public:
  // Installs one into the engine as its AdService.
  static FakeAdService& Install(Engine& engine);

  using AdService::AdService;

  bool ready = true;
  // The placements it knows; others have no content.
  std::set<std::string> placements{kDefaultPlacement, "AfterWinning"};
  // Each show, by placement, in order.
  std::vector<std::string> shows;
  // Times readiness was asked.
  int readyChecks = 0;
  int initializations = 0;

  // Ends the ad on screen, as the player's close would.
  void CloseAd();

 protected:
  void Started() override { ++initializations; }
  bool PlacementReady(const std::string& placementId) override;
  void ShowPlacement(const std::string& placementId) override;
};

}  // namespace snail::test
