// The long-lived blinking message line.
#include "screens/widgets/GameMessages.h"

#include <algorithm>
#include <cctype>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/TextLabel.h"

namespace snail {

void GameMessages::Awake() {
  CheckSingleton();
  MessageText = GetComponent<TextLabel>();
  // Overwrites whatever the two fields held before Awake.
  MessageTime = 7;
  blinkTime = 0.5f;
}

void GameMessages::CheckSingleton() {
  if (!instance)
    instance = this;
  else if (instance.get() != this)
    Destroy(gameObject());
  DontDestroyOnLoad(gameObject());
}

void GameMessages::Update() {
  UpdateMessageTimer();
  UpdateBlinkTimer();
}

// MsgTimer starts at 0 and is not reset when it runs out, so the label is cleared on each update
// until NewMessage sets a positive time.
void GameMessages::UpdateMessageTimer() {
  MsgTimer -= Time::fixedDeltaTime();
  if (MsgTimer <= 0) StopMessages();
}

void GameMessages::UpdateBlinkTimer() {
  BlinkTimer -= Time::fixedDeltaTime();
  if (BlinkTimer <= 0) {
    BlinkTimer = blinkTime;
    RevertBlinkState();
  }
}

void GameMessages::NewMessage(const std::string& Message) { NewMessage(Message, MessageTime); }

void GameMessages::NewMessage(const std::string& Message, float NewMessageTime) {
  Log::Info("New Message: " + Message);
  MsgTimer = NewMessageTime;
  std::string upper = Message;
  // The unsigned char matters: toupper is undefined for most negative values. It works byte by
  // byte, so a letter of several bytes is not capitalised as a whole.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
  if (MessageText) MessageText->SetText(upper);
  // Shows the message at once even if the blink had hidden the label. BlinkTimer runs on: with 0.1
  // s left, the first phase lasts 0.1 s, not 0.5.
  RestartBlinkState();
}

void GameMessages::StopMessages() {
  if (MessageText) MessageText->SetText("");
}

void GameMessages::RevertBlinkState() {
  if (MessageText) MessageText->SetEnabled(!MessageText->enabled());
}

void GameMessages::RestartBlinkState() {
  if (MessageText) MessageText->SetEnabled(true);
}

}  // namespace snail
