// What the tutorial tells the player besides the guide: a tap outside the green window shakes the
// colour bar and flashes it red, and the ending shows "WELL DONE!" before the home screen.
#pragma once

#include "platform/core/Component.h"

namespace snail {

class AnimManager;
class Image;

class TutorialFeedback : public Behaviour<TutorialFeedback> {
 public:
  static constexpr const char* kWellDoneText = "WELL DONE!";
  // A miss: how long it shows (seconds of game time), how far and how fast the bar shakes (pixels,
  // swings a second), and how red the flash starts (the overlay's alpha), all fading to nothing.
  static constexpr float kMissSeconds = 0.45f;
  static constexpr float kShakePixels = 14;
  static constexpr float kShakeRate = 16;
  static constexpr float kMissAlpha = 0.8f;
  // The word of the ending grows in over this many seconds, with a small overshoot.
  static constexpr float kWellDonePopSeconds = 0.3f;

  // --- layout ---
  Ref<AnimManager> Script;
  // The colour bar (an interface object, placed every frame by the film player) and the red
  // overlay over its zones, hidden until a miss.
  Ref<GameObject> Bar;
  Ref<Image> MissFlash;
  // The ending's word and its band, hidden until the ending starts.
  Ref<GameObject> WellDone;

  void Start() override;
  // After the film player has placed the bar for this frame.
  void LateUpdate() override;

  // Seconds left of the miss showing now (0: none).
  float missShowing() const { return missLeft_; }

 private:
  int seenMisses_ = 0;
  float missLeft_ = 0;
  float wellDoneFor_ = 0;
};

}  // namespace snail
