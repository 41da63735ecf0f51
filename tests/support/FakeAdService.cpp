// The test ad service.
#include "support/FakeAdService.h"

#include <memory>

#include "platform/core/Engine.h"

namespace snail::test {

// A placement is ready only if the test's switch is on and its name is known; a show is recorded,
// then reported as shown at once.
FakeAdService& FakeAdService::Install(Engine& engine) {
  return static_cast<FakeAdService&>(engine.InstallSystem<AdService>(std::make_unique<FakeAdService>(engine)));
}

bool FakeAdService::PlacementReady(const std::string& placementId) {
  ++readyChecks;
  return ready && placements.contains(placementId);
}

void FakeAdService::ShowPlacement(const std::string& placementId) {
  shows.push_back(placementId);
  Report(AdResult::Shown, placementId);
}

void FakeAdService::CloseAd() {
  // With no ad showing this reports nothing, so a repeated close is harmless.
  if (isShowing()) Report(AdResult::Closed, shows.empty() ? kDefaultPlacement : shows.back());
}

}  // namespace snail::test
