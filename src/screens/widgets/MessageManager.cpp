// The flashed message label.
#include "screens/widgets/MessageManager.h"

#include "platform/core/Time.h"
#include "platform/render/TextLabel.h"

namespace snail {

void MessageManager::Start() {
  MyText = GetComponent<TextLabel>();
  if (TextLabel* label = MyText.get()) label->SetEnabled(blinkOn);
}

void MessageManager::newMessage(const std::string& messageText) {
  deliveringMessage = true;
  CurrentBlinkTime = BlinkSpeed;
  currentBlinkCycles = blinkTimes;
  if (TextLabel* label = MyText.get()) label->SetText(messageText);
}

void MessageManager::Update() {
  if (!deliveringMessage) return;
  TextLabel* label = MyText.get();
  if (!label) {
    // The label went with its screen: nothing left to flash.
    deliveringMessage = false;
    return;
  }
  // The shared state steps once a frame, by the instance whose label it flashes.
  if (label != GetComponent<TextLabel>()) return;
  CurrentBlinkTime -= Time::deltaTime();
  if (CurrentBlinkTime > 0) return;
  blinkOn = !blinkOn;
  label->SetEnabled(blinkOn);
  CurrentBlinkTime = BlinkSpeed;
  if (--currentBlinkCycles <= 0) {
    blinkOn = false;
    label->SetEnabled(false);
    deliveringMessage = false;
  }
}

}  // namespace snail
