// The trigger area at the end of the field: the first snail to enter it wins the race.
#pragma once

#include <memory>

#include "common/GameEventHandler.h"
#include "platform/core/Component.h"
#include "profiles/Profile.h"

namespace snail {

class FinishLine : public Behaviour<FinishLine> {
 public:
  // The winning profile, the same as gameManager::WinningProfile.
  std::shared_ptr<Profile> winner;
  GameEventHandler OnFinishLineCrossing;

  // Only a body tagged "Player" that is a lane's snail, while the race has not ended, counts; a
  // second snail in the same physics step (reported after the first, in the order they reached
  // the line) finds the race already ended.
  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace snail
