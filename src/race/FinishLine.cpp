// The trigger area at the end of the field.
#include "race/FinishLine.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "race/PlayerSlot.h"
#include "race/gameManager.h"

namespace snail {

void FinishLine::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag("Player") || gameManager::HasEnded()) return;
  gameManager::SetHasEnded(true);
  // The snail's object is a child of its lane's slot.
  Transform* parent = other.transform().parent();
  PlayerSlot* slot = parent ? parent->gameObject().GetComponent<PlayerSlot>() : nullptr;
  winner = slot ? slot->MyProfile : nullptr;
  gameManager::WinningProfile = winner;
  OnFinishLineCrossing.Invoke();
}

}  // namespace snail
