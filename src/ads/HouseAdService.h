// The game's own ads, the default service: a full-screen card for a feature of this game, drawn by
// the game itself, with a close button that comes after a few seconds. While it is up the screen
// behind it stands still and silent and hears no touch; the frame loop runs on.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ads/AdPause.h"
#include "platform/ads/AdService.h"
#include "platform/core/Ref.h"

namespace snail {

class GameObject;
class TextLabel;

class HouseAdService final : public AdService {
 public:
  // Seconds (real ones: the game's clock stands still) before the close button comes.
  static constexpr float kCloseAfterSeconds = 3;
  // The card's objects, as tests and the menu autoplay find them.
  static constexpr const char* kCardName = "HouseAd";
  static constexpr const char* kCloseButtonName = "AdCloseButton";

  explicit HouseAdService(Engine& engine);
  void RegisterPhases(FramePhases& phases) override;

  // Takes the card away and lets the game run on; what the close button does.
  void Close();
  // The poster the next ad shows (0 … AdArt::kPosterCount − 1); they take turns.
  int nextPoster() const { return nextPoster_; }

 protected:
  bool PlacementReady(const std::string& placementId) override;
  void ShowPlacement(const std::string& placementId) override;

 private:
  void BuildCard(int poster);
  // Counts the seconds up to the close button.
  void EndFrame();

  AdPause pause_;
  Ref<GameObject> card_, closeButton_, closeWait_;
  Ref<TextLabel> waitDigits_;
  std::string placement_;
  float shownSeconds_ = 0;
  std::int64_t shownFrame_ = 0;
  int nextPoster_ = 0;
};

}  // namespace snail
