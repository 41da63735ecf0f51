// The pacer of full-screen ads: it starts the ad service once and lets one request in every
// ShowEvery through; it survives every screen load.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Statics.h"

namespace snail {

class AdService;

// One live instance: on its first frame the first manager registers itself and is kept across
// screen loads; a copy that a later screen brings along destroys its own object and does nothing
// else (it neither starts the service again nor sets a counter anyone reads).
class AdManager : public Behaviour<AdManager> {
 public:
  static constexpr const char* kAfterWinningPlacement = "AfterWinning";
  // Seconds of game time between two readiness checks of ShowAdWhenReady.
  static constexpr float kReadyCheckSeconds = 0.25f;

  // The live manager; null until the first one has had its first frame (and after it is gone).
  static AdManager* Instance() { return instance.get(); }
  static void ResetStatics() { instance.reset(); }
  static inline const bool registered_ = Statics::Register("AdManager", ResetStatics);

  // --- layout: gameId and testMode come from the ad settings (ads.json, the command line) ---
  std::string gameId;
  bool testMode = true;
  std::string placementId = kAfterWinningPlacement;
  int ShowEvery = 2;
  // Requests left until the one that shows; lives in memory only.
  int AdFreqCounter = 0;

  // The single-instance rule, then the service's start and the counter.
  void Start() override;
  // One request for an ad at the default placement: shown only when the counter has come down to 1
  // and the service has one ready; then the counter starts again from ShowEvery.
  void ShowAd();
  // Waits (in steps of kReadyCheckSeconds) until the service has an ad ready, then shows placementId
  // if it holds a showable ad; the counter is neither read nor changed.
  Routine ShowAdWhenReady();
  // Registers this manager if none is, destroys this object if another is; marks it to survive.
  void CheckSingleton();

 private:
  // The engine's ad service; null in a game that installed none (which shows no ads).
  static AdService* Service();

  // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): a named static, reset by ResetStatics
  static inline Ref<AdManager> instance;
};

}  // namespace snail
