// The gating of the home screen's play buttons on the tutorial.
#include "screens/home/OpeningButtonsManager.h"

#include "platform/core/GameObject.h"
#include "profiles/PrefsManager.h"

namespace snail {

void OpeningButtonsManager::Start() {
  const bool passed = PrefsManager::GetTutorialPassed();
  if (Button1P) Button1P->SetActive(passed);
  if (Button2P) Button2P->SetActive(passed);
  if (ButtonTwoPhones) ButtonTwoPhones->SetActive(passed);
  if (PlayButton) PlayButton->SetActive(!passed);
}

}  // namespace snail
