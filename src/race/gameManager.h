// The race screen's controller: gives the two lanes their profiles, sets difficulty and field
// length from the scores, starts the race after the camera's opening move and, when the first
// snail crosses the finish line, freezes the field, settles and stores the score, plays the points
// animation and loads the win screen.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "lane/RaceState.h"
#include "platform/core/Component.h"
#include "platform/core/Statics.h"
#include "profiles/Profile.h"

namespace snail {

class CamController;
class FalController;
class FinishLine;
class PlayerSlot;
class WheelController;

// HasStarted and HasEnded are RaceState's, so that everything in a lane reads them without the race.
class gameManager : public Behaviour<gameManager>, public RaceState {
 public:
  // The points animation lays one dot per this many distance units, starting this far behind the
  // loser (the lanes' slots stand this far left of the world origin).
  static constexpr float kDotSpacing = 170;
  static constexpr float kDotRowStart = -4500;
  // DiffLevel reaches 10 at this combined score.
  static constexpr float kTopCombinedScore = 500000;
  // Up to this combined score the field is half its layout length.
  static constexpr float kShortFieldScore = 10000;

  // --- race state that outlives the screen (and HasStarted, HasEnded) ---
  // The profile of the slot whose snail crossed first; kept until the next crossing.
  // NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): named statics, reset by ResetStatics
  static inline std::shared_ptr<Profile> WinningProfile;
  // The two slots' profile scores at set-up.
  static inline float CombinedScore = 0;
  // NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)
  // Back to a fresh program's values (a new game in the same process); HasStarted and HasEnded are
  // RaceState's.
  static void ResetStatics() {
    WinningProfile.reset();
    CombinedScore = 0;
  }
  static inline const bool registered_ = Statics::Register("gameManager", ResetStatics);

  Ref<CamController> camController;            // layout
  Ref<FinishLine> finishLine;                  // layout
  std::array<Ref<WheelController>, 2> Wheels;  // layout: slot 0's and slot 1's wheel
  std::vector<Ref<PlayerSlot>> myPlayerSlots;  // found among the children, in child order
  int numberOfPlayers = 1;
  int WinningPlayerSlotNumber = 0;
  int LosingPlayerSlotNumber = 0;
  Ref<FalController> MyFalController;  // layout: the falcon
  Ref<GameObject> PointTemplate;       // layout: the dot of the points animation
  Ref<GameObject> Field;               // layout: its horizontal scale sets the race length
  Ref<GameObject> FinishLineObject;    // layout
  float DiffLevel = 1;
  // In a two-phone race the guest's race starts on the host's word, not at the camera's stop.
  bool waitsForGo = false;

  void Awake() override;
  void Start() override;

  void InitPlayerSlots();
  void initField();
  void InitPlayerProfile();
  void SetDiffLevel();
  void GameStart();
  void GameEnd();
  void PauseSnailsAndFalcon();
  void UpdateWinnerAndLoser();
  void DealWithScoreAndRanks();

  Routine CheckFinishedUploadingAndUpdateLocalRanks();
  Routine goToWinScreen(std::shared_ptr<Profile> winningProfile);
  Routine CreatePointsAndAnimation(float _targetScore, float _origScore);

  // 1 up to a combined score of 5000, 10 from 500000 on: 10·√(score / 500000), clamped to 1 … 10.
  static float DifficultyFor(float combinedScore);
  // The field's length factor: 0.5 up to a combined score of 10000, else √DiffLevel.
  static float FieldFactorFor(float combinedScore, float diffLevel);
  // The number of dots before the last one for a score gain of d: max(0, ⌊d / 170⌋ − 1).
  static int DotCountFor(float d);

 private:
  PlayerSlot* Slot(int index) const;
  bool WinnerIsComputer() const;
};

}  // namespace snail
