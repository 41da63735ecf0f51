// The ad pacer.
#include "ads/AdManager.h"

#include <limits>

#include "platform/ads/AdService.h"
#include "platform/core/Engine.h"
#include "platform/core/Wait.h"

namespace snail {

void AdManager::Start() {
  CheckSingleton();
  // A copy that has just destroyed itself leaves the service and the counting to the live one.
  if (instance.get() != this) return;
  if (AdService* service = Service()) service->Initialize(gameId, testMode);
  AdFreqCounter = ShowEvery;
}

void AdManager::CheckSingleton() {
  if (!instance)
    instance = this;
  else if (instance.get() != this)
    Destroy(gameObject());
  DontDestroyOnLoad(gameObject());
}

void AdManager::ShowAd() {
  if (AdFreqCounter != 1) {
    // With ShowEvery at 0 or less the counter never comes down to 1: no ad, ever.
    if (AdFreqCounter > std::numeric_limits<int>::min()) --AdFreqCounter;
    return;
  }
  AdService* service = Service();
  // Nothing ready: the counter stays at 1, so the next request tries again.
  if (!service || !service->IsReady()) return;
  AdFreqCounter = ShowEvery;
  service->Show();
}

Routine AdManager::ShowAdWhenReady() {
  for (AdService* service = Service(); !service || !service->IsReady(); service = Service())
    co_await wait::seconds(kReadyCheckSeconds);
  AdService* service = Service();
  if (!service) co_return;
  if (std::optional<ShowableAd> content = service->GetPlacementContent(placementId)) service->Show(*content);
}

AdService* AdManager::Service() { return Engine::Current().FindSystem<AdService>(); }

}  // namespace snail
