// The turn-your-phone card.
#include "screens/widgets/TurnPhoneCard.h"

#include "platform/ads/AdPause.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Display.h"

namespace snail {

void TurnPhoneCard::Awake() {
  for (TurnPhoneCard* other : FindObjectsOfType<TurnPhoneCard>(true))
    if (other != this) {
      Destroy(gameObject());
      return;
    }
  DontDestroyOnLoad(gameObject());
  pause_ = std::make_shared<AdPause>(Engine::Current());
  if (GameObject* face = Face.get()) face->SetActive(false);
}

void TurnPhoneCard::OnDestroy() {
  if (pause_) pause_->End();
}

void TurnPhoneCard::LateUpdate() {
  const Display& display = Display::Current();
  Show(display.height() > display.width());
  // A screen that loaded behind the card starts its music: held too.
  if (pause_) pause_->Hold();
}

void TurnPhoneCard::Show(bool portrait) {
  if (portrait == showing_ || !pause_) return;
  showing_ = portrait;
  if (GameObject* face = Face.get()) face->SetActive(portrait);
  // A full-screen ad holds the game already: the card leaves that hold alone.
  if (portrait && !Engine::Current().clock().paused) {
    pause_->Begin(Face);
  } else if (!portrait) {
    pause_->End();
  }
  Log::Info(portrait ? "The window is portrait: turn your phone" : "The window is landscape again");
}

}  // namespace snail
