// One lane of the race and everything of one player: profile, snail, the three control games (one
// in use at a time), name and score labels, and whether the computer plays it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "profiles/Profile.h"

namespace snail {

class BarBehaviour;
class ButtonController;
class Clip;
class SnailController;
class TextLabel;
class WheelController;

class PlayerSlot : public Behaviour<PlayerSlot> {
 public:
  // Which control game drives the lane now.
  enum class ControllerType : std::int32_t { Wheel = 0, Bar = 1, Button = 2 };

  // The computer's profile, made on the fly and never stored.
  static constexpr const char* kComputerName = "SN-AI-L";
  static constexpr float kComputerScore = 10000;
  static constexpr std::int32_t kComputerRank = 1000000;
  // "SCORE: " is seven characters long; the number follows it.
  static constexpr std::string_view kScorePrefix = "SCORE: ";

  // Set by the race controller for a person, made here for the computer. Shared with the profile
  // list, so the winner's new score reaches the list entry it came from.
  std::shared_ptr<Profile> MyProfile = std::make_shared<Profile>();
  Ref<BarBehaviour> MyBar;  // layout
  Ref<SnailController> mySnail;
  Ref<WheelController> myWheel;  // layout
  Ref<Clip> HelmetClip;          // layout: tinted with the player's colour
  Ref<TextLabel> MyScoreText;    // layout
  Ref<TextLabel> SecondaryScoreText;
  Ref<TextLabel> mySnailText;
  // The profile's index in the profile list, or Profile::kComputerPlayerID.
  std::int32_t PlayerNumber = 0;
  ControllerType CurrentControllerType = ControllerType::Bar;
  Ref<ButtonController> MyButtonController;  // layout
  // This slot's person chose the other slot's colour: white labels, untinted helmet.
  bool isSnailAway = false;
  // Set by the race controller before creation.
  bool isAI = false;
  double AddedScore = 0;
  // Layout: the computer player on this slot. Empty until the computer player exists; then a
  // person's slot switches it off here.
  Ref<Component> ComputerPlayer;

  void Awake() override;

  void initAI();
  void InitBarSpeed();
  void InitController();
  void InitWheelDifficulty();
  void SetSnailColor();
  void SetSnailName();
  void InitTexts();
  bool IsOtherProfileInitiatedAndSameColor() const;
  void DeActivateBar();

  void StartWheel(int pieColorIndexToRaise, int raiseColorBy);
  void WheelBonus() { StartCoroutine(DoWheelBonus()); }
  Routine DoWheelBonus();

  void AddScoreToScoreText(double ScoreToAdd);
  void AddScoreToSecondaryScoreText(double ScoreToAdd);
  void SetScoreText(const std::string& NewScore);

  // "SCORE: 12.35" for a score of 12345.6 (thousands, two decimals, grouped).
  static std::string ScoreLabelText(double score);
  // The number after "SCORE: ", group separators accepted; 0 when there is none.
  static double ReadScoreLabel(std::string_view label);
  static std::shared_ptr<Profile> MakeComputerProfile();

  void OnCloned(const CloneMap& map) override;

 private:
  void HideBar();
};

}  // namespace snail
