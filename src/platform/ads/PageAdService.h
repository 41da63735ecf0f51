// Ads from the hosting page's network in the browser build (PageAdHook.h), with the game held still
// while the page's ad is up.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdPause.h"
#include "platform/ads/AdService.h"
#include "platform/ads/PageAdHook.h"
#include "platform/core/Ref.h"

namespace snail {

class GameObject;

class PageAdService final : public AdService {
 public:
  PageAdService(Engine& engine, std::unique_ptr<PageAdHook> hook);
  void RegisterPhases(FramePhases& phases) override;

 protected:
  void Started() override;
  bool PlacementReady(const std::string& placementId) override;
  void ShowPlacement(const std::string& placementId) override;

 private:
  void Ended(const std::string& placementId, PageAdHook::Outcome outcome);

  std::unique_ptr<PageAdHook> hook_;
  AdPause pause_;
  // The page's ad covers the game: an empty layer over it takes every touch meanwhile.
  Ref<GameObject> layer_;
};

}  // namespace snail
