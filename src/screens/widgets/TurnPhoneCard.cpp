// The turn-your-phone card.
#include "screens/widgets/TurnPhoneCard.h"

#include "platform/ads/AdPause.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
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
  Display& display = Display::Current();
  Show(display.height() > display.width());
  // A screen that loaded behind the card starts its music: held too.
  if (pause_) pause_->Hold();
  // Over a game it holds itself, with no screen keyboard on top, the card does not move: once its
  // pieces have placed themselves at this size (they start on the frame after it shows), the
  // frames after show that same picture until the size changes.
  const InputSystem* input = Engine::Current().FindSystem<InputSystem>();
  const bool still = showing_ && pause_ && pause_->active() && !(input && input->keyboard().active());
  if (!still || display.width() != drawnWidth_ || display.height() != drawnHeight_) stillFrames_ = 0;
  drawnWidth_ = still ? display.width() : 0;
  drawnHeight_ = still ? display.height() : 0;
  if (still && ++stillFrames_ > kSettlingFrames) display.RepeatLastPicture();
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
