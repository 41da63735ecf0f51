// The colour wheel a wheel bonus brings in.
#include "controls/WheelController.h"

#include <cmath>

#include "audio/RaceAudio.h"
#include "common/LerpPosition.h"
#include "controls/ButtonController.h"
#include "controls/ButtonPulseReceiver.h"
#include "controls/PieChartMeshController.h"
#include "lane/Lane.h"
#include "lane/SnailController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"

namespace snail {

// The slot's snail is taken first because the pulse receiver is looked up on it. Without a slot, a
// snail that was already set is kept.
void WheelController::Awake() {
  if (MyPlayerSlot) mySnail = MyPlayerSlot->mySnail;
  wheelLerpPosition = GetComponent<LerpPosition>();
  MyCollider = GetComponent<CircleCollider2D>();
  if (mySnail) myButtonPulseReceiver = mySnail->GetComponent<ButtonPulseReceiver>();
}

// The wheel slides into view here only if the slot is already in wheel mode; otherwise it stays
// where it is.
void WheelController::Start() {
  ChangeBackgroundColorAccordingToProfile();
  InitPie();
  if (InWheelMode() && wheelLerpPosition) wheelLerpPosition->originToTarget();
}

bool WheelController::InWheelMode() const {
  return MyPlayerSlot && MyPlayerSlot->CurrentControllerType == Lane::ControllerType::Wheel;
}

void WheelController::InitColors(float RedprobabilityIncrease) {
  MyPieColorSet = PieColorSet();
  auto& colors = MyPieColorSet.MyPieColors();
  // Entries 2 and 0 are the default set's two reds. An increase of 10 gives weights 30, 20, 30, 0,
  // 60, so the first red ends at 30 × 360 / 140, about 77 degrees instead of 60. The drawn pie
  // gets the new set only when InitPie runs.
  colors[2].SetColorProbability(colors[2].ColorProbability() + RedprobabilityIncrease);
  colors[0].SetColorProbability(colors[0].ColorProbability() + RedprobabilityIncrease);
}

void WheelController::InitPie() {
  myPieChartController = GetComponentInChildren<PieChartMeshController>(true);
  if (myPieChartController) myPieChartController->NewPie(MyPieColorSet);
}

void WheelController::InitEverything() {
  ChangeBackgroundColorAccordingToProfile();
  InitPie();
}

void WheelController::ChangeBackgroundColorAccordingToProfile() {
  Lane* slot = mySnail ? mySnail->GetComponentInParent<Lane>() : nullptr;
  // While the snail is away the background keeps its last colour.
  if (!slot || slot->isSnailAway) return;
  if (Sprite* sprite = GetComponent<Sprite>())
    sprite->SetColor(SnailColor::GetColor(slot->MyProfile->SnailColorIndexNumber));
}

void WheelController::Update() {
  if (!isSpinning || !InWheelMode()) return;
  SpinDial();
  CheckTouch();
}

void WheelController::SpinDial() {
  // Scaling by the frame time keeps the speed independent of frame rate: 300 degrees per second
  // turns 5 degrees in a 1/60 s frame.
  if (dial) dial->transform().Rotate({0, 0, -rotationSpeed * Time::deltaTime()});
}

void WheelController::CheckTouch() {
  const int count = Input::touchCount();
  if (count < 1 || !MyCamera || !MyCollider) return;
  // Any phase counts: a finger already down, or sliding onto the wheel, stops it too.
  for (int i = 0; i < count && i < 2; ++i) {
    const Vector2 screen = Input::GetTouch(i).position;
    if (MyCollider->OverlapPoint(MyCamera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy())) {
      DetectTouch();
      return;
    }
  }
}

eColors WheelController::ColorUnderDial() const {
  float z = dial ? std::fmod(dial->transform().localEulerAngles().z, 360.0f) : 0.0f;
  // fmod keeps the sign of its input, so −90 becomes 270 here.
  if (z < 0) z += 360.0f;
  // The dial turns clockwise, so 360 − z is how far it has turned from its zero orientation.
  return MyPieColorSet.GetColorByAngles(360.0f - z);
}

void WheelController::DetectTouch() {
  // One spin gives one result: a touch can arrive through both the callbacks and CheckTouch, and
  // the later call ends here.
  if (!isSpinning) return;
  RaceAudio::WheelHit();
  ECurrentColor = ColorUnderDial();
  ChangeSnailAnimationByColor(ECurrentColor);
  isSpinning = false;
  HasEnded = true;
  if (MyPlayerSlot) {
    // Leaving wheel mode also stops Update's work, while the wheel and the button swap places.
    MyPlayerSlot->CurrentControllerType = Lane::ControllerType::Button;
    if (wheelLerpPosition) wheelLerpPosition->targetToOrigin();
    if (ButtonController* button = MyPlayerSlot->MyButtonController.get())
      if (button->myLerpPosition) button->myLerpPosition->originToTarget();
  }
}

void WheelController::ChangeSnailAnimationByColor(eColors MovementEnum) {
  if (!myButtonPulseReceiver) return;
  using Action = ButtonPulseReceiver::ExternalSnailAction;
  if (MovementEnum == eColors::Green) myButtonPulseReceiver->ForceSnail(Action::Fart, 1);
  if (MovementEnum == eColors::Red) myButtonPulseReceiver->ForceSnail(Action::Sneeze, 1);
}

Routine WheelController::ChooseSpecificColor(eColors myEColors) {
  // The colour is sampled, not predicted, so a colour of zero weight, such as the default yellow,
  // never ends the wait.
  co_await wait::until([this, myEColors] { return ColorUnderDial() == myEColors; });
  DetectTouch();
  co_await wait::frame();
}

}  // namespace snail
