// The after-the-finish buttons.
#include "screens/race/CanvasController.h"

#include <vector>

#include "lane/RaceState.h"
#include "platform/core/GameObject.h"

namespace snail {

void CanvasController::Update() { makeButtonsVisible(RaceState::HasEnded()); }

void CanvasController::makeButtonsVisible(bool isVisible) {
  // A copy: activating a child may change the tree.
  const std::vector<Transform*> children = transform().children();
  for (Transform* child : children)
    if (child->gameObject().activeSelf() != isVisible) child->gameObject().SetActive(isVisible);
}

}  // namespace snail
