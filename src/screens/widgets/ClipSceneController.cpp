// Loading screens by name.
#include "screens/widgets/ClipSceneController.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace snail {

void ClipSceneController::RunDemoScene(const std::string& name) { Screens::Load(name); }

void ClipSceneController::Update() {
  bool released = Input::GetMouseButtonUp(0);
  // Skipped once the button gave the release; a cancelled touch does not count.
  for (int i = 0; i < Input::touchCount() && !released; ++i) released = Input::GetTouch(i).phase == TouchPhase::Ended;
  // On Main itself a release loads nothing, so a tap there does not restart the screen.
  if (released && Screens::ActiveName() != "Main") Screens::Load("Main");
}

}  // namespace snail
