// The tutorial's miss shake and flash, and its closing word.
#include "tutorial/TutorialFeedback.h"

#include <cmath>

#include "art/screens/ScreenDrawing.h"
#include "platform/core/Engine.h"
#include "platform/render/Image.h"
#include "tutorial/AnimManager.h"

namespace snail {

namespace {
// Watches the script once per frame: a changed MissCount starts a fading shake and flash, and
// EndSequenceStarted brings in the closing word.
constexpr float kTau = 6.2831853f;
}

void TutorialFeedback::Start() {
  if (MissFlash) MissFlash->gameObject().SetActive(false);
  if (WellDone) WellDone->SetActive(false);
}

void TutorialFeedback::LateUpdate() {
  if (!Script) return;
  if (Script->MissCount != seenMisses_) {
    seenMisses_ = Script->MissCount;
    // A miss during a running shake starts it over at full strength.
    missLeft_ = kMissSeconds;
  }
  if (missLeft_ > 0) {
    const float fade = missLeft_ / kMissSeconds;
    const float since = kMissSeconds - missLeft_;
    if (Bar && Bar->activeSelf()) {
      const Vector3 at = Bar->transform().position();
      // The offset does not pile up, because the film player sets the bar's place afresh each
      // frame. With 0.225 seconds left, fade is 0.5: the swing reaches at most 7 pixels and the
      // flash's alpha is 0.4.
      Bar->transform().SetPosition({at.x + kShakePixels * fade * std::sin(kTau * kShakeRate * since), at.y, at.z});
    }
    if (Image* flash = MissFlash.get()) {
      flash->gameObject().SetActive(true);
      Color c = flash->color();
      c.a = kMissAlpha * fade;
      flash->SetColor(c);
    }
    missLeft_ = std::fmax(0.0f, missLeft_ - Time::deltaTime());
  } else if (MissFlash && MissFlash->gameObject().activeSelf()) {
    MissFlash->gameObject().SetActive(false);
  }

  if (WellDone && Script->EndSequenceStarted) {
    WellDone->SetActive(true);
    // Capped at 1, so the word keeps its final size once 0.3 seconds have passed.
    const float s = ScreenDrawing::Overshoot(std::fmin(1.0f, wellDoneFor_ / kWellDonePopSeconds));
    WellDone->transform().SetLocalScale({s, s, 1});
    wellDoneFor_ += Time::deltaTime();
  }
}

}  // namespace snail
