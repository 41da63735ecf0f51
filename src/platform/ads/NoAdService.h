// The ad service of a game that shows no ads (snailrace --ads none): never ready, so the pacer
// skips every turn without a word.
#pragma once

#include "platform/ads/AdService.h"

namespace snail {

class NoAdService final : public AdService {
 public:
  using AdService::AdService;

 protected:
  bool PlacementReady(const std::string& /*placementId*/) override { return false; }
  void ShowPlacement(const std::string& /*placementId*/) override {}
};

}  // namespace snail
