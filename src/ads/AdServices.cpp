// Choosing the ad service.
#include "ads/AdServices.h"

#include <memory>

#include "ads/AdSettings.h"
#include "ads/HouseAdService.h"
#include "platform/ads/NoAdService.h"
#include "platform/ads/PageAdService.h"
#include "platform/core/Engine.h"

namespace snail {

// Decides which AdService the engine gets, and can show an ad without the pacer. The choice falls
// through in order: the service for no ads, the page's own network, then the house ads.
void InstallAdService(Engine& engine) {
  const AdSettings& settings = engine.System<AdSettings>();
  if (settings.service == AdSettings::Service::None) {
    Log::Info("Ads: none");
    engine.InstallSystem<AdService>(std::make_unique<NoAdService>(engine));
    return;
  }
  // A missing hook and one that is not available both lead on to the house ads.
  if (std::unique_ptr<PageAdHook> page = MakePageAdHook(); page && page->available()) {
    engine.InstallSystem<AdService>(std::make_unique<PageAdService>(engine, std::move(page)));
    return;
  }
  engine.InstallSystem<AdService>(std::make_unique<HouseAdService>(engine));
}

void ShowAdNow(Engine& engine) {
  AdService* service = engine.FindSystem<AdService>();
  if (!service) return;
  const AdSettings& settings = engine.System<AdSettings>();
  // Initialize comes first so the service has its id and test mode before it shows.
  service->Initialize(settings.gameId, settings.testMode);
  service->Show();
}

}  // namespace snail
