// Marks the tutorial as passed when touched, as the end of the tutorial does: on the stand-in
// tutorial screen, whose button also leads home (a ClipButton on the same object).
#pragma once

#include "platform/core/Component.h"
#include "profiles/PrefsManager.h"

namespace snail {

class TutorialPassedButton : public Behaviour<TutorialPassedButton> {
 public:
  void OnTouchDown() override { PrefsManager::SetTutorialPassed(true); }
  void OnMouseDown() override { PrefsManager::SetTutorialPassed(true); }
};

}  // namespace snail
