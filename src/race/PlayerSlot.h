// One lane of the race and everything of one player: profile, snail, the three control games (one
// in use at a time), name and score labels, and whether the computer plays it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lane/Lane.h"
#include "platform/core/Component.h"
#include "profiles/Profile.h"

namespace snail {

class Clip;
class TextLabel;

// The lane's shared part (profile, snail, control games, computer flag) is in Lane.
class PlayerSlot : public Behaviour<PlayerSlot, Lane> {
 public:
  // The computer's profile, made on the fly and never stored.
  static constexpr const char* kComputerName = "SN-AI-L";
  static constexpr float kComputerScore = 10000;
  static constexpr std::int32_t kComputerRank = 1000000;
  // "SCORE: " is seven characters long; the number follows it.
  static constexpr std::string_view kScorePrefix = "SCORE: ";

  Ref<Clip> HelmetClip;        // layout: tinted with the player's colour
  Ref<TextLabel> MyScoreText;  // layout
  Ref<TextLabel> SecondaryScoreText;
  Ref<TextLabel> mySnailText;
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
  void DeActivateBar() override;

  void StartWheel(int pieColorIndexToRaise, int raiseColorBy);
  void WheelBonus() { StartCoroutine(DoWheelBonus()); }
  Routine DoWheelBonus() override;

  void AddScoreToScoreText(double ScoreToAdd);
  void AddScoreToSecondaryScoreText(double ScoreToAdd);
  void SetScoreText(const std::string& NewScore);

  // "SCORE: 12.35" for a score of 12345.6 (thousands, two decimals, grouped).
  static std::string ScoreLabelText(double score);
  // The number after "SCORE: ", group separators accepted; 0 when there is none.
  static double ReadScoreLabel(std::string_view label);
  static std::shared_ptr<Profile> MakeComputerProfile();

 private:
  void HideBar();
};

}  // namespace snail
