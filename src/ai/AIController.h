// The computer player of a lane: it plays the lane's tap button, colour bar and colour wheel
// through the same entry points as a person, with a strength set by one difficulty level.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace snail {

class BarBehaviour;
class BonusManager;
class ButtonController;
class Camera;
class Lane;
class SnailController;
class WheelController;

class AIController : public Behaviour<AIController> {
 public:
  // The behaviour it is in; entering each starts its routine.
  enum class AIState : std::int32_t {
    Bar = 0,
    Wheel = 1,
    Tapping = 2,
    FacingBarrier = 3,
    Threatened = 4,
    GettingBonus = 5
  };
  // What ChooseColor draws.
  enum ColorChoice : int { Bad = 0, Neutral = 1, Good = 2 };

  // The finger id it presses the tap button with.
  static constexpr std::int32_t kFinger = 99;
  // The pause between taps, from level 0 to level 10 (seconds).
  static constexpr float kSlowestTapInterval = 0.7f;
  static constexpr float kFastestTapInterval = 0.12f;
  // ChooseColor: draws below kBadBelow are red; below the threshold (0.6 at level 0 down to 0.2
  // at level 10) white; the rest green.
  static constexpr float kBadBelow = 0.2f;
  static constexpr float kNeutralThresholdEasy = 0.6f;
  static constexpr float kNeutralThresholdHard = 0.2f;
  static constexpr float kDrawMin = 0.01f;
  static constexpr float kDrawMax = 0.99f;
  // The bonus grab waits from 7 seconds (level 0) down to 2 (level 10).
  static constexpr float kSlowestBonusGrab = 7;
  static constexpr float kFastestBonusGrab = 2;
  // A bonus counts as seen while its viewport x lies strictly between 0 and this.
  static constexpr float kVisibleUpToX = 0.75f;

  // 1 … 10; set by the race controller before this component is created.
  float DifficultyLevel = 1;
  Ref<ButtonController> myButton;  // found among the slot's children
  // Seconds between taps, fixed at creation from DifficultyLevel.
  float TapInterval = kSlowestTapInterval;
  Ref<BonusManager> MyBonusManager;  // layout
  Ref<Camera> myCamera;              // the main race camera
  Ref<Component> MyGameManager;      // layout: the race controller; nothing reads it
  Ref<Lane> myPlayerSlot;            // on the same object
  Ref<SnailController> mySnail;
  Ref<WheelController> myWheelController;
  Ref<BarBehaviour> MyBar;        // layout
  bool isTappingStarted = false;  // kept for the layout; nothing reads it
  // Seconds since the game started at which the pending bonus grab happens; 0 when none is pending.
  float whenToPickBonus = 0;
  AIState myState = AIState::Tapping;

  void Awake() override;
  void Update() override;

  void AdjustState();
  int ChooseColor();
  void TestColorResults(float DiffLevel);
  bool isVisible(const GameObject& obj);

  Routine TapLoop();
  Routine DoTheBar();
  Routine DoTheWheel();
  Routine DoTheFalcon();
  Routine DoTheBarrier();
  Routine DoTheBonus();

  // Sets the level and the tap interval that follows from it (the demo that lets the computer
  // play a person's lane sets its level after creation).
  void SetDifficulty(float level);
  static float TapIntervalFor(float level);
  // The draw above which ChooseColor picks the good colour.
  static float NeutralThresholdFor(float level);
  static float BonusGrabDelayFor(float level);
  // The colour for a draw of r.
  static int ColorForDraw(float r, float level);

 private:
  void Enter(AIState state, Routine routine);
  bool BonusVisible();
  // Whether the object lies in the part of the view that counts, without the log line.
  bool InView(const GameObject& obj);
  static void LogVisible(const GameObject& obj);
  // The pickup side this lane takes: its slot's index among the bonus manager's slots (side 1 for
  // the computer's lane of a one-person race).
  std::int32_t MySide() const;
  float DecisionDelay() const;
};

}  // namespace snail
