// The guide over the tutorial film: a one-line caption at the top and a pointing hand that shows
// the gesture the loop in force asks for (tap, tap now, hold, let go, touch the bonus).
#pragma once

#include <array>
#include <string>

#include "platform/core/Component.h"
#include "tutorial/LoopInfo.h"

namespace snail {

class AnimManager;
class Camera;
class TextLabel;

class TutorialGuide : public Behaviour<TutorialGuide> {
 public:
  // The caption of each condition, by its number.
  static const std::string& CaptionFor(LoopInfo::ConditionType condition);
  // How the hand moves (seconds of game time): one tap, and how long the finger stays down in it.
  static constexpr float kTapPeriod = 0.7f;
  static constexpr float kTapDown = 0.25f;
  // How far the hand stands off its target when the finger is up, and where it waits beside the
  // button while letting go (pixels).
  static constexpr float kLift = 45;
  static constexpr Vector2 kLetGoOffset{140, 100};
  // Where the fingertip lands on a bonus, from its middle, so the token stays in sight (pixels).
  static constexpr Vector2 kBonusTouchOffset{28, -28};

  // --- layout ---
  Ref<AnimManager> Script;
  Ref<TextLabel> Caption;
  Ref<GameObject> CaptionBand;
  Ref<GameObject> Hand;
  Ref<GameObject> Ring;
  Ref<GameObject> Button;                  // the tap button (an interface object)
  std::array<Ref<GameObject>, 2> Bonuses;  // the touch areas of loops 22 and 23 (world objects)
  Ref<Camera> WorldCamera;
  Ref<Camera> InterfaceCamera;

  void LateUpdate() override;

 private:
  void Show(bool shown);
  Vector3 BonusOnInterface(int index) const;
};

}  // namespace snail
