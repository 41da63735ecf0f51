// A ring that empties as the seconds before the next screen pass: the win screen's countdown.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Image.h"
#include "platform/render/TextLabel.h"

namespace snail {

class CountdownRing : public Behaviour<CountdownRing> {
 public:
  // --- layout ---
  float seconds = 10;          // game time from full to empty
  Ref<Image> ring;             // filled radially
  Ref<TextLabel> secondsText;  // the whole seconds left, counted up ("3", "2", "1")

  void Update() override;

 private:
  float elapsed_ = 0;
};

}  // namespace snail
