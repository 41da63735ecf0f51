// One lane of the race.
#include "race/PlayerSlot.h"

#include <algorithm>

#include "common/LerpPosition.h"
#include "common/RaceColors.h"
#include "common/SnailColor.h"
#include "controls/BarBehaviour.h"
#include "controls/ButtonController.h"
#include "controls/WheelController.h"
#include "lane/SnailController.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/render/TextLabel.h"
#include "platform/text/NumberFormat.h"
#include "profiles/PrefsManager.h"

namespace snail {

// Sets up a lane from its profile, then switches its control game and keeps its score labels
// during the race. The order of the calls matters: initAI gives a computer lane the profile that
// the later steps read, and SetSnailColor decides isSnailAway before InitTexts picks the label
// colour. A person's lane must already have MyProfile. The score label's text is itself the
// running total, since AddScoreToScoreText parses it back.
void PlayerSlot::Awake() {
  CurrentControllerType = ControllerType::Bar;
  mySnail = GetComponentInChildren<SnailController>(true);
  initAI();
  InitBarSpeed();
  InitController();
  InitWheelDifficulty();
  SetSnailColor();
  SetSnailName();
  InitTexts();
}

std::shared_ptr<Profile> PlayerSlot::MakeComputerProfile() {
  return std::make_shared<Profile>(std::string(kComputerName), static_cast<std::int32_t>(SnailColorType::Teal),
                                   Profile::kComputerPlayerID, kComputerScore, kComputerRank);
}

void PlayerSlot::initAI() {
  if (isAI)
    MyProfile = MakeComputerProfile();
  else if (ComputerPlayer)
    ComputerPlayer->SetEnabled(false);  // a person's lane is never played by the computer
}

void PlayerSlot::InitBarSpeed() {
  // The computer's 10000 points add 10 to the speed. The change is relative, so a second call
  // would add it again.
  if (MyBar) MyBar->speed += MyProfile->PlayerScore / 1000;
}

void PlayerSlot::HideBar() {
  if (!MyBar) return;
  MyBar->SetIsActive(false);
  MyBar->Show(false);
}

void PlayerSlot::InitController() {
  switch (CurrentControllerType) {
    case ControllerType::Wheel:
      if (myWheel) myWheel->SpinWheel(true);
      HideBar();
      break;
    case ControllerType::Bar:
      // The bar game uses the button too, so this case raises it and, unlike the other two, leaves
      // the bar showing.
      if (MyButtonController) MyButtonController->RaiseButton();
      break;
    case ControllerType::Button:
      if (MyButtonController) MyButtonController->RaiseButton();
      HideBar();
      break;
  }
}

void PlayerSlot::InitWheelDifficulty() {
  if (!myWheel) return;
  myWheel->InitColors(MyProfile->PlayerScore / 10000);
  // A speed of 0 counts as not set and starts from 300; with the computer's 10000 points it ends
  // at 310.
  if (myWheel->rotationSpeed == 0) myWheel->rotationSpeed = 300;
  myWheel->rotationSpeed += MyProfile->PlayerScore / 1000;
}

void PlayerSlot::SetSnailColor() {
  Clip* helmet = HelmetClip.get();
  if (isAI) {
    if (helmet) helmet->SetColor(RaceColors::ComputerHelmet(), Color::Clear());
  } else if (IsOtherProfileInitiatedAndSameColor()) {
    // The helmet keeps the colour it has, and InitTexts leaves this lane's labels white so the two
    // players can be told apart.
    isSnailAway = true;
  } else if (helmet) {
    helmet->SetColor(SnailColor::GetColor(MyProfile->SnailColorIndexNumber), Color::Clear());
  }
}

// Compares with the other helmet's colour as it is now, not with the other profile, so the answer
// depends on whether that slot has already tinted its helmet.
bool PlayerSlot::IsOtherProfileInitiatedAndSameColor() const {
  for (PlayerSlot* other : FindObjectsOfType<PlayerSlot>(true)) {
    if (other == this) continue;
    // Only the first other slot counts; one whose helmet is not drawn has no colour to match.
    return other->HelmetClip &&
           other->HelmetClip->colorMultiplier() == SnailColor::GetColor(MyProfile->SnailColorIndexNumber);
  }
  return false;
}

void PlayerSlot::SetSnailName() {
  if (mySnailText) mySnailText->SetText(MyProfile->Name());
}

void PlayerSlot::InitTexts() {
  Color color = Color::White();
  if (isAI)
    color = RaceColors::ComputerDark();
  else if (!isSnailAway)
    color = SnailColor::GetColor(MyProfile->SnailColorIndexNumber);
  for (TextLabel* label : {MyScoreText.get(), mySnailText.get()}) {
    if (!label) continue;
    label->SetColor(color);
    if (isAI) label->SetOutline(false);
  }
  if (MyScoreText) MyScoreText->SetText(ScoreLabelText(MyProfile->PlayerScore));
}

void PlayerSlot::DeActivateBar() { HideBar(); }

void PlayerSlot::StartWheel(int pieColorIndexToRaise, int raiseColorBy) {
  if (!myWheel) return;
  if (LerpPosition* lerp = myWheel->wheelLerpPosition.get()) lerp->originToTarget();
  auto& colors = myWheel->MyPieColorSet.MyPieColors();
  // An index outside the set raises no colour, but the wheel still starts.
  if (pieColorIndexToRaise >= 0 && static_cast<std::size_t>(pieColorIndexToRaise) < colors.size()) {
    PieColor& color = colors[static_cast<std::size_t>(pieColorIndexToRaise)];
    // The entry is changed in place, so repeated raises add up; it must happen before InitPie
    // below.
    color.SetColorProbability(color.ColorProbability() + static_cast<float>(raiseColorBy));
  }
  myWheel->InitPie();
  myWheel->SpinWheel(true);
}

// The button starts moving away first, and the wheel comes in 0.3 seconds later. The type must
// change before InitController, which would otherwise take the old game's branch and raise the
// button again instead of spinning the wheel.
Routine PlayerSlot::DoWheelBonus() {
  if (MyButtonController && MyButtonController->myLerpPosition) MyButtonController->myLerpPosition->targetToOrigin();
  co_await wait::seconds(0.3f);
  if (myWheel && myWheel->wheelLerpPosition) myWheel->wheelLerpPosition->originToTarget();
  CurrentControllerType = ControllerType::Wheel;
  InitController();
  co_await wait::frame();
}

std::string PlayerSlot::ScoreLabelText(double score) {
  return std::string(kScorePrefix) + numfmt::GroupedTwoDecimals(score / 1000);
}

// Cuts the prefix by its length without comparing it, so a text of seven characters or fewer reads
// as 0. The result is in thousands, as shown.
double PlayerSlot::ReadScoreLabel(std::string_view label) {
  if (label.size() <= kScorePrefix.size()) return 0;
  return numfmt::ParseGroupedDouble(label.substr(kScorePrefix.size())).value_or(0);
}

// The amount is in the label's unit, thousands: 0.5 added to "SCORE: 12.35" gives "SCORE: 12.85".
// Each sum starts from the two decimals shown, so finer fractions are not carried over.
void PlayerSlot::AddScoreToScoreText(double ScoreToAdd) {
  if (MyScoreText) {
    const double sum = ReadScoreLabel(MyScoreText->text()) + ScoreToAdd;
    MyScoreText->SetText(std::string(kScorePrefix) + numfmt::GroupedTwoDecimals(sum));
  }
  AddScoreToSecondaryScoreText(ScoreToAdd);
}

void PlayerSlot::AddScoreToSecondaryScoreText(double ScoreToAdd) {
  // Kept as a number and counted even without a label, so this total does not lose the decimals
  // that the main label drops.
  AddedScore += ScoreToAdd;
  if (SecondaryScoreText) SecondaryScoreText->SetText("(+" + numfmt::GroupedTwoDecimals(AddedScore) + ")");
}

void PlayerSlot::SetScoreText(const std::string& NewScore) {
  if (MyScoreText) MyScoreText->SetText(std::string(kScorePrefix) + NewScore);
  // Shows the stored points here, not AddedScore, which stays unchanged; a later
  // AddScoreToSecondaryScoreText overwrites this text with its own total.
  if (SecondaryScoreText)
    SecondaryScoreText->SetText("(+" + numfmt::GroupedTwoDecimals(PrefsManager::PointsAdded) + ")");
}

}  // namespace snail
