// The message line that survives screen loads: a message shown in capitals for a set time while
// the label blinks on and off.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Statics.h"

namespace snail {

class TextLabel;

class GameMessages : public Behaviour<GameMessages> {
 public:
  static GameMessages* Instance() { return instance.get(); }
  static void ResetStatics() { instance = {}; }
  static inline const bool registered_ = Statics::Register("GameMessages", ResetStatics);

  Ref<TextLabel> MessageText;
  float MessageTime = 7;   // seconds a message stays
  float blinkTime = 0.5f;  // seconds: the blink's half-period
  float MsgTimer = 0;      // seconds left for the present message
  float BlinkTimer = 0;    // seconds to the next blink

  void Awake() override;
  void Update() override;
  void NewMessage(const std::string& Message);
  void NewMessage(const std::string& Message, float NewMessageTime);
  void StopMessages();
  void RevertBlinkState();
  void RestartBlinkState();
  void UpdateMessageTimer();
  void UpdateBlinkTimer();
  void CheckSingleton();

 private:
  // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): a named static, reset by ResetStatics
  static inline Ref<GameMessages> instance;
};

}  // namespace snail
