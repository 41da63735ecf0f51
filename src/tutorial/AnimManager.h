// The tutorial's script: plays the tutorial clip, holds it in each loop of the table until the
// player has done what the loop asks, moves the camera along the track and plays the ending.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace snail {

class Clip;
class TextLabel;

class AnimManager : public Behaviour<AnimManager> {
 public:
  // Frame numbers above this come from a clip in no valid state; the last valid one stands in.
  static constexpr std::uint32_t kLastValidFrame = 2147483639;
  // The clip's frames at which the ending starts, and the finish line's slide (world units).
  static constexpr std::uint32_t kEndingFrames[] = {703, 704, 705};
  static constexpr float kFinishLineSlide = 310;
  // Seconds of game time: a straight-line move, and the waits of the ending before the flash and
  // before the home screen.
  static constexpr float kLerpTime = 1.0f;
  static constexpr float kVictoryWait = 1.3f;

  Ref<Clip> MyAnim;
  // A tap arrived and is not yet consumed.
  bool isClicked = false;
  // The button reached a full charge; never cleared once set.
  bool isCharged = false;
  // The snail is hidden: set by the hide report, cleared by the next press.
  bool isHidden = false;
  // A touch area was touched and is not yet consumed.
  bool gotBonus = false;
  // The loop in force; the table's size once the last loop is passed.
  int CurrentLoopNumber = 0;
  // The clip's frame at the moment of the last tap.
  std::uint32_t pulseFrame = 0;
  // Taps spent outside a tap-on-green window so far (each one is shown as a miss).
  int MissCount = 0;
  bool logFrames = false;  // layout
  bool nowLerping = false;
  bool EndSequenceStarted = false;
  Ref<GameObject> FinishLine;  // layout
  Ref<TextLabel> debugText;    // layout
  std::uint32_t LastKnownFrameNumber = 0;
  std::uint32_t CurrentFrameNumber = 0;
  bool DebugMode = false;  // layout

  void Start() override;
  void Update() override;

  // --- reports of the tutorial's controls ---
  void GetPulse();
  void GetCharge(bool isFullyCharged);
  void GetHide(bool isHiding);
  void GetBonus();

  // True while a loop of the table is in force (false once the last one is passed).
  bool InLoop() const;
  void NextLoop();
  void SpecialSequences();
  void EndSequence();
  void FinishLineAnimation();
  void CorrectLastFrame();
  void DoLerp(GameObject& LerpingObject, float TargetX);

  Routine AnimateLoop();
  Routine VictoryShot();
  Routine LerpObject(Ref<GameObject> LerpingObject, Vector3 origPosition, Vector3 targetPosition, float lerpTime);
};

}  // namespace snail
