// The trigger area at the end of the field: the first snail to enter it wins the race.
#pragma once

#include <functional>
#include <memory>

#include "common/GameEventHandler.h"
#include "platform/core/Component.h"
#include "profiles/Profile.h"

namespace snail {

class PlayerSlot;

class FinishLine : public Behaviour<FinishLine> {
 public:
  // The winning profile, the same as gameManager::WinningProfile.
  std::shared_ptr<Profile> winner;
  GameEventHandler OnFinishLineCrossing;
  // In a two-phone race the host names the winner: when set, a lane's crossing goes here first,
  // and true leaves the race running (it ends when the host's word comes).
  std::function<bool(PlayerSlot& slot)> OnCrossing;

  // Only a body tagged "Player" that is a lane's snail, while the race has not ended, counts; a
  // second snail in the same physics step (reported after the first, in the order they reached
  // the line) finds the race already ended.
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace snail
