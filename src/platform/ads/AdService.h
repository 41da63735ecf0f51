// The game's door to an advertising network: start it once, ask whether a full-screen ad is
// ready, show it, and hear how it went. House ads, none, a browser page's network or a test fake
// stand behind the same calls, so game code never knows which one it talks to.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace snail {

class Engine;

// How one showing went; each is written to the log with its placement.
enum class AdResult {
  Shown,   // the ad is on screen
  Closed,  // the player closed it (or it ended); the game runs on
  Failed,  // it could not be shown
};

// A placement's content that is a full-screen ad and can be shown now.
struct ShowableAd {
  std::string placementId;
};

// An engine system, installed as AdService (InstallSystem<AdService>); a game without one shows
// no ads. Every call is made on the frame loop's thread; what a network does while its ad is up
// is its own business and is never waited for.
class AdService : public EngineSystem {
 public:
  // The placement Show() uses.
  static constexpr const char* kDefaultPlacement = "default";
  using ResultListener = std::function<void(AdResult, const std::string& placementId)>;

  explicit AdService(Engine& engine) : engine_(engine) {}
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  // Starts the service for the game `gameId`; `testMode` asks for test ads. Only the first call
  // counts: a repeated one changes nothing.
  void Initialize(const std::string& gameId, bool testMode);
  bool isInitialized() const { return initialized_; }
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }

  // An ad of the placement can be shown now: the service is started, none is showing, and the
  // network has one.
  bool IsReady(const std::string& placementId = kDefaultPlacement);
  // Shows the default placement's ad; one that is not ready is reported as failed.
  void Show();
  // The placement's content when it is a full-screen ad ready to show; none for a placement the
  // service does not know, holds something else, or has nothing ready.
  std::optional<ShowableAd> GetPlacementContent(const std::string& placementId);
  // Shows the content with default options (reported as failed when it is no longer ready).
  void Show(const ShowableAd& ad);
  // An ad is on screen.
  bool isShowing() const { return showing_; }

  // Hears every result, in the order they happen.
  void AddResultListener(ResultListener listener) { listeners_.push_back(std::move(listener)); }

 protected:
  Engine& engine() const { return engine_; }
  virtual void Started() {}
  // The network has an ad for the placement (only asked while started and not showing).
  virtual bool PlacementReady(const std::string& placementId) = 0;
  // Puts the placement's ad on screen; Report(Shown) at once, Report(Closed or Failed) when it ends.
  virtual void ShowPlacement(const std::string& placementId) = 0;
  // Keeps isShowing() in step (Shown: on; Closed, Failed: off), writes the result's log line and
  // tells the listeners.
  void Report(AdResult result, const std::string& placementId, const std::string& why = "");

 private:
  void ShowIfReady(const std::string& placementId);
  // The log line and the listeners.
  void Tell(AdResult result, const std::string& placementId, const std::string& why);

  Engine& engine_;
  bool initialized_ = false;
  std::string gameId_;
  bool testMode_ = true;
  bool showing_ = false;
  std::vector<ResultListener> listeners_;
};

}  // namespace snail
