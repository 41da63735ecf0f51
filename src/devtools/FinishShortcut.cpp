// The first lane's snail to just before the finish line.
#include "devtools/FinishShortcut.h"

#include "lane/SnailController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "race/PlayerSlot.h"
#include "race/gameManager.h"

namespace snail {

bool FinishShortcut::PutFirstSnailShortOfTheFinish() {
  gameManager* race = FindObjectOfType<gameManager>();
  // The empty check comes first because front() on an empty vector is undefined; a missing race or
  // slot ends as null and is refused below.
  PlayerSlot* slot = race && !race->myPlayerSlots.empty() ? race->myPlayerSlots.front().get() : nullptr;
  SnailController* snail = slot ? slot->mySnail.get() : nullptr;
  if (!snail || !race->FinishLineObject) return false;
  Transform& body = snail->transform();
  const float to = race->FinishLineObject->transform().position().x - kShortOfTheFinish;
  // With the line at x = 1000 the target is 850: a snail at 850 or beyond stays put, so it is
  // never pulled backwards.
  if (body.position().x >= to) return false;
  body.SetPosition({to, body.position().y, body.position().z});
  Log::Info("Development: the first snail is taken to just short of the finish");
  return true;
}

}  // namespace snail
