// The trigger area at the end of the field.
#include "race/FinishLine.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "race/PlayerSlot.h"
#include "race/gameManager.h"

namespace snail {

void FinishLine::OnTriggerEnter2D(Collider2D& other) {
  if (!other.gameObject().CompareTag("Player") || gameManager::HasEnded()) return;
  // The snail's object is a child of its lane's slot. Without a slot there is no winner to
  // settle: the race goes on rather than ending with nobody to score.
  Transform* parent = other.transform().parent();
  PlayerSlot* slot = parent ? parent->gameObject().GetComponent<PlayerSlot>() : nullptr;
  if (!slot || !slot->MyProfile) {
    Log::Error("A body tagged Player crossed the finish line outside a lane: " + other.gameObject().name());
    return;
  }
  if (OnCrossing && OnCrossing(*slot)) return;
  gameManager::SetHasEnded(true);
  winner = slot->MyProfile;
  gameManager::WinningProfile = winner;
  OnFinishLineCrossing.Invoke();
}

}  // namespace snail
