// The page's ads.
#include "platform/ads/PageAdService.h"

#include "platform/core/Engine.h"

namespace snail {

PageAdService::PageAdService(Engine& engine, std::unique_ptr<PageAdHook> hook)
    : AdService(engine), hook_(std::move(hook)), pause_(engine) {}

void PageAdService::RegisterPhases(FramePhases& phases) {
  // After a screen load and before its sound goes out, so a screen that loads behind the ad stays quiet.
  phases.On(FramePhase::ScreenLoad, [this] { pause_.Hold(); });
}

void PageAdService::Started() { hook_->Init(gameId(), testMode()); }

bool PageAdService::PlacementReady(const std::string& placementId) { return hook_->Ready(placementId); }

// The order counts: the layer and the pause are in place and Shown is reported before the hook
// runs, so Shown precedes Closed or Failed even when a hook calls back at once, as the stub does.
void PageAdService::ShowPlacement(const std::string& placementId) {
  GameObject& layer = engine().world().Create("PageAd");
  engine().world().DontDestroyOnLoad(layer);
  layer_ = &layer;
  pause_.Begin(layer_);
  Report(AdResult::Shown, placementId);
  // Captures the id by value, since the outcome may come frames after the caller's string is gone.
  hook_->Show(placementId, [this, placementId](PageAdHook::Outcome outcome) { Ended(placementId, outcome); });
}

void PageAdService::Ended(const std::string& placementId, PageAdHook::Outcome outcome) {
  // An outcome that comes while no ad is showing is dropped, before it can end the pause or report
  // again.
  if (!isShowing()) return;
  pause_.End();
  // The Ref is empty if the layer has already gone.
  if (GameObject* layer = layer_.get()) engine().world().Destroy(*layer);
  layer_.reset();
  if (outcome == PageAdHook::Outcome::Closed)
    Report(AdResult::Closed, placementId);
  else
    Report(AdResult::Failed, placementId, "the page could not show it");
}

}  // namespace snail
