// The versus screen's controller: loads the profiles, gives each side its profile, and starts the
// race, opens the new profile screen for a side, swaps the sides or goes back to the home screen.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "screens/versus/SnailSelector.h"
#include "screens/widgets/ScreenActions.h"

namespace snail {

class VSManager : public Behaviour<VSManager>, public VersusScreenActions {
 public:
  // Found among the children when created, in layout order; index = side.
  std::vector<Ref<SnailSelector>> SnailSelectors;
  // --- layout ---
  Ref<GameObject> VSButton;
  Ref<GameObject> SwitchButton;  // absent on the one-player screen
  bool is1p = false;

  // Music, the user file and the stored selection (brought into the list and apart), then each
  // side's profile; a side coming back from the new profile screen shows the new profile.
  void Awake() override;

  // Two-player screen: the sides exchange their profiles (not yet stored: StartVS stores them).
  void Switch() override;
  // Stores the selection and the number of people and loads the race, but only when every side
  // shows a profile of the list and, with two people, not the same one.
  void StartVS() override;
  void UpdateSelectedSnailsInPrefs();
  void BackToMenu() override;
  // Opens the new profile screen to make a profile for side SelectorNumber; the other side keeps
  // its choice.
  void CreateNew(int SelectorNumber) override;

  void LoadSnailSelectors();
  void InitSnailSelector(int SelectorNumber);
  void SetSnailSelector(int SelectorNumber, int PlayerNumber);
  // Gives the score server client's finished downloads a moment to land before the screen settles.
  Routine CheckFinishedDownloading();

  // Every side shows a profile of the list, and the two sides different ones.
  bool CanStart() const;

 private:
  SnailSelector* Selector(int n) const;
  int selectorCount() const { return static_cast<int>(SnailSelectors.size()); }
  // Stored positions outside the list (a user file set aside while the settings kept them) become
  // positions of the list, and the two sides different ones.
  void BringSelectionIntoList() const;
};

}  // namespace snail
