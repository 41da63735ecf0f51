// The cheat keys: one typed key per frame, one action and one log line.
#include "devtools/SnailKeyboardDebugger.h"

#include "hazards/BonusManager.h"
#include "hazards/FalController.h"
#include "lane/SnailController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "race/PlayerSlot.h"

namespace snail {

void SnailKeyboardDebugger::Awake() {
  if (!Engine::Current().devHost()) return;
  MySnail = GetComponentInChildren<SnailController>();
  StartCoroutine(DebugKeys());
}

Routine SnailKeyboardDebugger::DebugKeys() {
  while (true) {
    HandleKey(Input::inputString());
    co_await wait::frame();
  }
}

void SnailKeyboardDebugger::HandleKey(const std::string& typed) {
  // Case counts: "S" is not "s". Two keys typed in one frame match nothing.
  if (typed.size() != 1) return;
  SnailController* snail = MySnail.get();
  switch (typed[0]) {
    case '?':
      Log::Info(kWelcome);
      break;
    case 's':
      if (snail) snail->SpeedBonus();
      Log::Info("Cheating: Activating Speeder");
      break;
    case 'i':
      if (snail) snail->InvisibilityBonus();
      Log::Info("Cheating: Activating Invisibility");
      break;
    case 'h':
      if (snail) snail->ShieldBonus();
      Log::Info("Cheating: Activating Shield");
      break;
    case 'w':
      if (PlayerSlot* slot = snail ? snail->GetComponentInParent<PlayerSlot>() : nullptr) slot->WheelBonus();
      Log::Info("Cheating: Activating Wheel");
      break;
    case 'f':
      // At 0 the falcon attacks on its next frame.
      if (auto* falcon = FindObjectOfType<FalController>()) falcon->currentCounterTime = 0;
      Log::Info("Cheating: Activating Falcon");
      break;
    case 'b':
      // At 0 a pickup comes as soon as none is in play.
      if (auto* bonuses = FindObjectOfType<BonusManager>()) bonuses->TimeTillNextBonusCreation = 0;
      Log::Info("Cheating: Activating bonus");
      break;
    default:
      break;
  }
}

}  // namespace snail
