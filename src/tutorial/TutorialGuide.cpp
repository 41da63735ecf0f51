// The tutorial's caption and pointing hand.
#include "tutorial/TutorialGuide.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/TextLabel.h"
#include "tutorial/AnimManager.h"
#include "tutorial/LoopInfoList.h"

namespace snail {

const std::string& TutorialGuide::CaptionFor(LoopInfo::ConditionType condition) {
  // specificClick, click, charged, hidden, touchArea.
  static const std::array<std::string, 5> captions = {"TAP ON GREEN!", "TAP TO START!", "HOLD TO CHARGE!",
                                                      "LET GO TO HIDE!", "GRAB THE BONUS!"};
  return captions[static_cast<std::size_t>(condition) % captions.size()];
}

void TutorialGuide::Show(bool shown) {
  if (Hand) Hand->SetActive(shown);
  if (Ring && !shown) Ring->SetActive(false);
  if (Caption) Caption->gameObject().SetActive(shown);
  if (CaptionBand) CaptionBand->SetActive(shown);
}

Vector3 TutorialGuide::BonusOnInterface(int index) const {
  const GameObject* bonus = Bonuses[static_cast<std::size_t>(index)].get();
  if (!bonus || !WorldCamera || !InterfaceCamera) return {};
  const Vector3 viewport = WorldCamera->WorldToViewportPoint(bonus->transform().position());
  const Vector3 screen = InterfaceCamera->ViewportToScreenPoint({viewport.x, viewport.y, 0});
  return InterfaceCamera->ScreenToWorldPoint({screen.x, screen.y, 0});
}

void TutorialGuide::LateUpdate() {
  // Once the last loop is passed, or the ending has begun, the film speaks for itself.
  if (!Script || !Script->InLoop() || Script->EndSequenceStarted) {
    Show(false);
    return;
  }
  const int number = Script->CurrentLoopNumber;
  const LoopInfo& loop = LoopInfoList::MyLoopInfoList()[static_cast<std::size_t>(number)];
  using C = LoopInfo::ConditionType;
  if (Caption) Caption->SetText(CaptionFor(loop.MyCondition));

  // Where the fingertip goes, and whether it is down on it.
  Vector3 target = Button ? Button->transform().position() : Vector3{};
  const float cycle = std::fmod(Time::time(), kTapPeriod);
  bool down = cycle < kTapDown;
  Vector3 up{kLift * 0.5f, kLift, 0};
  switch (loop.MyCondition) {
    case C::specificClick: {
      // Down exactly while the knob is in green: that is when a tap counts.
      const std::uint32_t frame = Script->CurrentFrameNumber;
      down = loop.SpecificClickStart <= frame && frame <= loop.SpecificClickEnd;
      break;
    }
    case C::click:
      break;
    case C::charged:
      down = true;
      break;
    case C::hidden:
      down = false;
      up = {kLetGoOffset.x, kLetGoOffset.y, 0};
      break;
    case C::touchArea:
      target = BonusOnInterface(number == 22 ? 0 : 1) + Vector3{kBonusTouchOffset.x, kBonusTouchOffset.y, 0};
      break;
  }
  Show(true);
  if (Hand) Hand->transform().SetPosition(down ? target : target + up);
  if (Ring) {
    Ring->SetActive(down);
    // The ring spreads while the finger is down; held, it grows as the charge does.
    const float grow = loop.MyCondition == C::charged ? std::fmod(Time::time(), 1.0f) : cycle / kTapDown;
    const float s = 0.5f + 0.6f * std::fmin(grow, 1.0f);
    Ring->transform().SetPosition(target);
    Ring->transform().SetLocalScale({s, s, 1});
  }
}

}  // namespace snail
