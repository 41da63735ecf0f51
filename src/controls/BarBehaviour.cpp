// The colour bar that opens every race.
#include "controls/BarBehaviour.h"

#include <cmath>

#include "lane/Lane.h"
#include "lane/SnailController.h"
#include "platform/core/Engine.h"
#include "platform/core/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"

namespace snail {

// Runs a bar whose knob swings over white, red and green zones until a colour is chosen. Awake
// takes the zone sizes from the images' fill amounts, and each Update while active swings the knob
// and moves the bar to the snail. ChooseColor and ChooseSpecificColor both turn the knob's angle
// into a fraction and compare it with the same zone edges, so what is drawn and what is chosen
// share WhiteAmount and RedAmount.
void BarBehaviour::Awake() {
  if (MyPlayerSlot && MyPlayerSlot->mySnail) MySnail = &MyPlayerSlot->mySnail->gameObject();
  isActive_ = true;
  initValues();
  initBarColors();
  initBarImages();
}

// Has to run before initBarColors, which writes these amounts back to the images and would
// otherwise overwrite the layout's fills.
void BarBehaviour::initValues() {
  if (Green) GreenAmount = Green->fillAmount();
  if (Red) RedAmount = Red->fillAmount();
  if (White) WhiteAmount = White->fillAmount();
}

void BarBehaviour::initBarColors() {
  if (Green) Green->SetFillAmount(GreenAmount);
  if (Red) Red->SetFillAmount(RedAmount);
  if (White) White->SetFillAmount(WhiteAmount);
}

void BarBehaviour::initBarImages() {
  BarImages.clear();
  for (Image* image : GetComponentsInChildren<Image>(true)) BarImages.emplace_back(image);
}

void BarBehaviour::Show(bool ShouldSetActive) {
  // Collects the images on demand, so Show also works before Awake has filled the list.
  if (BarImages.empty()) initBarImages();
  for (auto& image : BarImages)
    if (image) image->SetEnabled(ShouldSetActive);
}

void BarBehaviour::SetActive(bool ShouldSetActive) {
  isActive_ = ShouldSetActive;
  Show(ShouldSetActive);
}

void BarBehaviour::Update() {
  // Switching the bar off also freezes the knob, so KnobFraction keeps giving the angle where it
  // stopped.
  if (!isActive_) return;
  SpinKnob();
  Follow();
}

void BarBehaviour::SpinKnob() {
  if (!Knob) return;
  Transform& knob = Knob->transform();
  Vector3 euler = knob.localEulerAngles();
  // The swing runs on the time since the game started, so each race opens at another place.
  euler.z = minRotationZ + Mathf::PingPong(Time::time() * speed, MaxRotationZ);
  knob.SetLocalEulerAngles(euler);
}

void BarBehaviour::Follow() {
  if (!snailPivotTransform || !RaceCam || !UICam) return;
  // The two cameras share only viewport coordinates: the race camera gives the snail's place in
  // its view, and the UI camera turns that same place into a position in its own world.
  const Vector3 viewport = RaceCam->WorldToViewportPoint(snailPivotTransform->transform().position());
  const Vector3 screen = UICam->ViewportToScreenPoint({viewport.x, viewport.y, 0});
  transform().SetPosition(UICam->ScreenToWorldPoint({screen.x, screen.y, 0}));
}

float BarBehaviour::KnobFraction() const {
  if (!Knob) return 0;
  float z = std::fmod(Knob->transform().localEulerAngles().z, 360.0f);
  // fmod keeps the sign, so −30 stays −30 and becomes 330 here.
  if (z < 0) z += 360.0f;
  return z / MaxRotationZ;
}

BarBehaviour::BarColors BarBehaviour::ZoneOf(float fraction, float whiteAmount, float redAmount) {
  if (fraction <= whiteAmount / kGaugeTurn) return BarColors::White;
  if (fraction > redAmount / kGaugeTurn) return BarColors::Green;
  return BarColors::Red;
}

void BarBehaviour::ChooseColor(BarColors& ChosenBarColor, float& Amount) {
  const float fraction = KnobFraction();
  ChosenBarColor = ZoneOf(fraction, WhiteAmount, RedAmount);
  // White counts for nothing wherever the knob stands in it; red and green pass on the knob's
  // fraction.
  Amount = ChosenBarColor == BarColors::White ? 0 : fraction;
  if (ChosenBarColor == BarColors::Green) isGreenSelected = true;
}

Routine BarBehaviour::ChooseSpecificColor(BarColors MyColor) {
  // This edge is fixed when the routine starts, whereas the green condition reads RedAmount anew
  // at each check.
  const float target = (MyColor == BarColors::Red ? RedAmount : WhiteAmount) / kGaugeTurn;
  if (MyColor == BarColors::Green)
    co_await wait::until([this] { return KnobFraction() > RedAmount / kGaugeTurn; });
  else
    co_await wait::until([this, target] { return KnobFraction() <= target; });
  co_await wait::seconds(0.05f);
  SelectColorFlagForAI = true;
  co_await wait::frame();
}

void BarBehaviour::IncreaseGreen(float ByHowMuch) {
  // A step that would overfill the gauge is dropped whole, not clamped.
  if (GreenAmount + ByHowMuch > kGaugeTurn) return;
  GreenAmount += ByHowMuch;
  // Lowering the red edge is what widens green for ZoneOf; GreenAmount serves only the drawn fill
  // and the limit above.
  RedAmount -= ByHowMuch;
  initBarColors();
}

void BarBehaviour::IncreaseRed(float ByHowMuch) {
  if (RedAmount + ByHowMuch > kGaugeTurn) return;
  GreenAmount -= ByHowMuch;
  RedAmount += ByHowMuch;
  initBarColors();
}

}  // namespace snail
