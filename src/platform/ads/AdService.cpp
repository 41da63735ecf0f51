// What every ad service shares: the start, the readiness rule and the result lines.
#include "platform/ads/AdService.h"

#include "platform/core/Log.h"

namespace snail {

void AdService::Initialize(const std::string& gameId, bool testMode) {
  if (initialized_) return;
  initialized_ = true;
  gameId_ = gameId;
  testMode_ = testMode;
  Log::Info(std::string("Ads: started") + (testMode ? " in test mode" : "") +
            (gameId.empty() ? ", with no game id" : ", game id " + gameId));
  Started();
}

bool AdService::IsReady(const std::string& placementId) {
  return initialized_ && !showing_ && PlacementReady(placementId);
}

void AdService::Show() { ShowIfReady(kDefaultPlacement); }

std::optional<ShowableAd> AdService::GetPlacementContent(const std::string& placementId) {
  if (!IsReady(placementId)) return std::nullopt;
  return ShowableAd{placementId};
}

void AdService::Show(const ShowableAd& ad) { ShowIfReady(ad.placementId); }

void AdService::ShowIfReady(const std::string& placementId) {
  if (!IsReady(placementId)) {
    // The ad on screen, if any, goes on: this failure is the refused request's alone.
    Tell(AdResult::Failed, placementId, showing_ ? "another ad is showing" : "no ad is ready");
    return;
  }
  ShowPlacement(placementId);
}

void AdService::Report(AdResult result, const std::string& placementId, const std::string& why) {
  showing_ = result == AdResult::Shown;
  Tell(result, placementId, why);
}

void AdService::Tell(AdResult result, const std::string& placementId, const std::string& why) {
  switch (result) {
    case AdResult::Shown:
      Log::Info("Ad shown: placement " + placementId);
      break;
    case AdResult::Closed:
      Log::Info("Ad closed: placement " + placementId);
      break;
    case AdResult::Failed:
      Log::Error("Ad failed: placement " + placementId + (why.empty() ? "" : ": " + why));
      break;
  }
  // A copy: a listener may add another.
  const std::vector<ResultListener> listeners = listeners_;
  for (const ResultListener& listener : listeners) listener(result, placementId);
}

}  // namespace snail
