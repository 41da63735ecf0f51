// The win screen's countdown ring.
#include "screens/win/CountdownRing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Time.h"

namespace snail {

// Adds up game time and shows what is left: with seconds at 10 and 7.4 elapsed, 2.6 remain, the
// ring fills to 0.26 and the label reads 3.
void CountdownRing::Update() {
  elapsed_ += Time::deltaTime();
  const float left = std::max(0.0f, seconds - elapsed_);
  if (Image* image = ring.get()) image->SetFillAmount(seconds > 0 ? left / seconds : 0);
  if (TextLabel* text = secondsText.get()) text->SetText(std::to_string(static_cast<int>(std::ceil(left))));
}

}  // namespace snail
