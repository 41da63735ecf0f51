// A label whose message is flashed six blink phases long and then hidden. The state is shared by
// every instance; the label changed is that of the last instance to start.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Statics.h"
#include "platform/render/TextLabel.h"

namespace snail {

class MessageManager : public Behaviour<MessageManager> {
 public:
  bool blinkOn = false;  // layout: the label shows in the present blink phase
  // NOLINTBEGIN(cppcoreguidelines-avoid-non-const-global-variables): named statics, reset by ResetStatics
  static inline bool deliveringMessage = false;
  // A weak reference: it empties when the label's screen is unloaded, and then nothing is flashed.
  static inline Ref<TextLabel> MyText;
  static inline float CurrentBlinkTime = 0;  // seconds left in the present phase
  static inline float BlinkSpeed = 0.2f;     // seconds per phase
  static inline int currentBlinkCycles = 0;
  static inline int blinkTimes = 6;
  // NOLINTEND(cppcoreguidelines-avoid-non-const-global-variables)

  static void newMessage(const std::string& messageText);
  // Back to how a new game finds it.
  static void ResetStatics() {
    deliveringMessage = false;
    MyText = {};
    CurrentBlinkTime = 0;
    currentBlinkCycles = 0;
  }
  static inline const bool registered_ = Statics::Register("MessageManager", ResetStatics);
  void Start() override;
  void Update() override;
};

}  // namespace snail
