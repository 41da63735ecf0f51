// The win screen: both snails in their colours with name, score and rank, the points the race
// added, and after ten seconds the way back to the versus screen the race came from.
#pragma once

#include <cstdint>

#include "platform/anim/Clip.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/TextLabel.h"
#include "profiles/Profile.h"

namespace snail {

class WinScene : public Behaviour<WinScene> {
 public:
  static constexpr float kSecondsShown = 10;
  static constexpr const char* kComputerName = "SN-AI-L";
  static constexpr std::int32_t kComputerRank = 1000000;
  static constexpr float kComputerBaseScore = 10000;

  // --- layout ---
  Ref<Clip> WinnerClip, LoserClip;
  Profile winningProfile, losingProfile;
  bool isAIInScene = false;
  Color aiColor = Color::White();
  Ref<TextLabel> LosingSnailName, WinningSnailName, LosingSnailScore, WinningSnailScore, LosingSnailRank,
      WinningSnailRank, AddedScoreText;

  // Winning music, the two profiles of the last race, the tints and the labels, then BackToVS.
  void Start() override;
  // The computer's profile, never stored: its score is the base when it lost, the base plus the
  // race's points when it won.
  void SetAIProfile(Profile& ProfileToSet);
  // Waits the ten seconds, gives the advertisement its turn, and loads the versus screen.
  Routine BackToVS();

 private:
  // The profile at a position of the list; a position outside it is logged and shows a blank profile.
  static Profile ProfileAt(std::int32_t position, const char* role);
  static void SetText(const Ref<TextLabel>& label, std::string text);
};

}  // namespace snail
