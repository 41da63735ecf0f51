// The computer player's per-frame decision and the routines that play each control.
#include "ai/AIController.h"

#include <optional>
#include <string>

#include "controls/BarBehaviour.h"
#include "controls/ButtonController.h"
#include "controls/WheelController.h"
#include "hazards/BonusBehavior.h"
#include "hazards/BonusManager.h"
#include "lane/Lane.h"
#include "lane/RaceState.h"
#include "lane/SnailController.h"
#include "platform/core/Engine.h"
#include "platform/core/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/text/NumberFormat.h"

namespace snail {

float AIController::TapIntervalFor(float level) {
  return Mathf::Lerp(kSlowestTapInterval, kFastestTapInterval, level / 10);
}

float AIController::NeutralThresholdFor(float level) {
  return Mathf::Lerp(kNeutralThresholdEasy, kNeutralThresholdHard, level / 10);
}

float AIController::BonusGrabDelayFor(float level) {
  return Mathf::Clamp(Mathf::Lerp(kSlowestBonusGrab, kFastestBonusGrab, level / 10), kFastestBonusGrab,
                      kSlowestBonusGrab);
}

int AIController::ColorForDraw(float r, float level) {
  if (r < kBadBelow) return Bad;
  if (r < NeutralThresholdFor(level)) return Neutral;
  return Good;
}

void AIController::SetDifficulty(float level) {
  DifficultyLevel = level;
  TapInterval = TapIntervalFor(level);
}

void AIController::Awake() {
  myButton = GetComponentInChildren<ButtonController>(true);
  myPlayerSlot = GetComponent<Lane>();
  if (Lane* slot = myPlayerSlot.get()) {
    mySnail = slot->mySnail;
    myWheelController = slot->myWheel;
  }
  myState = AIState::Tapping;
  TapInterval = TapIntervalFor(DifficultyLevel);
  myCamera = Camera::main();
}

void AIController::Update() {
  if (!RaceState::HasEnded()) AdjustState();
}

void AIController::Enter(AIState state, Routine routine) {
  myState = state;
  StartCoroutine(std::move(routine));
}

bool AIController::BonusVisible() {
  BonusBehavior* bonus = MyBonusManager ? MyBonusManager->NewBonus.get() : nullptr;
  return bonus && isVisible(bonus->gameObject());
}

bool AIController::InView(const GameObject& obj) {
  if (!myCamera) myCamera = Camera::main();
  if (!myCamera) return false;
  const float x = myCamera->WorldToViewportPoint(obj.transform().position()).x;
  return x > 0 && x < kVisibleUpToX;
}

void AIController::AdjustState() {
  Lane* slot = myPlayerSlot.get();
  SnailController* snail = mySnail.get();
  if (!slot || !snail) return;
  using Mode = Lane::ControllerType;
  const Mode mode = slot->CurrentControllerType;
  // Tests 5 and 6 may both ask whether the pickup is in view; nothing moves between them, so the
  // answer is worked out once, and each asking that finds it visible logs its line.
  std::optional<bool> inView;
  auto bonusVisible = [&] {
    BonusBehavior* bonus = MyBonusManager ? MyBonusManager->NewBonus.get() : nullptr;
    if (!bonus) return false;
    if (!inView) inView = InView(bonus->gameObject());
    if (*inView) LogVisible(bonus->gameObject());
    return *inView;
  };
  // Each test compares only with the current state, and later tests still run: two conditions
  // that hold at once make the state alternate, each change starting its routine anew.
  if (mode == Mode::Bar && myState != AIState::Bar) Enter(AIState::Bar, DoTheBar());
  if (mode == Mode::Wheel && myState != AIState::Wheel) Enter(AIState::Wheel, DoTheWheel());
  if (snail->isThreatened && myState != AIState::Threatened) Enter(AIState::Threatened, DoTheFalcon());
  if (snail->isFacingBarrier && myState != AIState::FacingBarrier) Enter(AIState::FacingBarrier, DoTheBarrier());
  if (BonusManager::DoesBonusExist && myState != AIState::GettingBonus && bonusVisible())
    Enter(AIState::GettingBonus, DoTheBonus());
  if (mode == Mode::Button && !snail->isThreatened && !snail->isFacingBarrier && !bonusVisible() &&
      myState != AIState::Tapping)
    Enter(AIState::Tapping, TapLoop());
}

bool AIController::isVisible(const GameObject& obj) {
  if (!InView(obj)) return false;
  LogVisible(obj);
  return true;
}

// Every frame while a pickup is in view: detail for a verbose log, not the race's story.
void AIController::LogVisible(const GameObject& obj) { Log::Debug(obj.name() + " Became Visible"); }

int AIController::ChooseColor() { return ColorForDraw(Random::Range(kDrawMin, kDrawMax), DifficultyLevel); }

void AIController::TestColorResults(float DiffLevel) {
  DifficultyLevel = DiffLevel;
  int counts[3] = {0, 0, 0};
  for (int i = 0; i < 100; ++i) ++counts[ChooseColor()];
  Log::Info("DiffLevel: " + numfmt::Shortest(DiffLevel) + "; Red: " + std::to_string(counts[Bad]) +
            "; White: " + std::to_string(counts[Neutral]) + "; Green: " + std::to_string(counts[Good]));
}

float AIController::DecisionDelay() const { return 2 / DifficultyLevel; }

std::int32_t AIController::MySide() const {
  if (MyBonusManager)
    for (std::size_t i = 0; i < MyBonusManager->MyPlayerSlots.size(); ++i)
      if (MyBonusManager->MyPlayerSlots[i] == myPlayerSlot) return static_cast<std::int32_t>(i);
  return 1;
}

Routine AIController::TapLoop() {
  // The state is tested only here: a change mid-cycle still lets this cycle's tap happen.
  while (myState == AIState::Tapping) {
    co_await wait::seconds(TapInterval);
    if (myButton) myButton->ButtonPress(kFinger);
    co_await wait::seconds(TapInterval / 10);
    if (myButton) myButton->ButtonRelease(kFinger);
    co_await wait::frame();
  }
}

Routine AIController::DoTheBar() {
  static constexpr BarBehaviour::BarColors kBarColor[3] = {BarBehaviour::BarColors::Red, BarBehaviour::BarColors::White,
                                                           BarBehaviour::BarColors::Green};
  const int c = ChooseColor();
  co_await wait::seconds(DecisionDelay());
  if (BarBehaviour* bar = MyBar.get()) {
    bar->StartCoroutine(bar->ChooseSpecificColor(kBarColor[c]));
    co_await wait::until([this] { return !MyBar || MyBar->SelectColorFlagForAI; });
  }
  // In bar mode this press stops the bar and applies its colour.
  if (myButton) myButton->ButtonPress(kFinger);
  co_await wait::seconds(TapInterval * 0.125f);
  if (myButton) myButton->ButtonRelease(kFinger);
  co_await wait::frame();
}

Routine AIController::DoTheWheel() {
  static constexpr eColors kWheelColor[3] = {eColors::Red, eColors::White, eColors::Green};
  co_await wait::seconds(DecisionDelay());
  const int c = ChooseColor();
  // The wheel stops itself when its dial reaches the colour.
  if (WheelController* wheel = myWheelController.get())
    wheel->StartCoroutine(wheel->ChooseSpecificColor(kWheelColor[c]));
  co_await wait::frame();
}

Routine AIController::DoTheFalcon() {
  // Presses nothing: entering this state ended the tap loop, and the released button lets the
  // snail hide.
  co_await wait::seconds(DecisionDelay());
  co_await wait::frame();
}

Routine AIController::DoTheBarrier() {
  co_await wait::seconds(DecisionDelay());
  // The held button charges; the full charge breaks the barrier.
  if (myButton) myButton->ButtonPress(kFinger);
  co_await wait::until([this] { return !mySnail || !mySnail->isFacingBarrier; });
  if (myButton) myButton->ButtonRelease(kFinger);
  co_await wait::frame();
}

Routine AIController::DoTheBonus() {
  whenToPickBonus = Time::time() + BonusGrabDelayFor(DifficultyLevel);
  co_await wait::until([this] { return Time::time() >= whenToPickBonus; });
  if (BonusManager::DoesBonusExist && BonusVisible() && BonusManager::DoesBonusExist)
    if (BonusManager* manager = MyBonusManager.get())
      if (auto* bonus = manager->GetComponentInChildren<BonusBehavior>(true)) bonus->DetectInteraction(MySide());
  whenToPickBonus = 0;
  co_await wait::frame();
}

}  // namespace snail
