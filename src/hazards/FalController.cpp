// The falcon's timer, fly-over, choice of victim and dive.
#include "hazards/FalController.h"

#include "controls/ButtonPulseReceiver.h"
#include "lane/RaceState.h"
#include "lane/SnailController.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace snail {

namespace {
bool RaceRunning() { return RaceState::HasStarted() && !RaceState::HasEnded(); }
}  // namespace

void FalController::Awake() {
  InitCounter();
  myClip = GetComponent<Clip>();
}

void FalController::Update() {
  // The timer runs only while the race does; the attack below is not gated, so a counter set to 0
  // from outside (the cheat key) starts one at once.
  if (RaceRunning()) {
    currentCounterTime -= Time::deltaTime();
    if (isResizing) ReSize();
    if (isRepositioning) RePosition();
  }
  if (currentCounterTime <= 0 && keepsTime) {
    StartCoroutine(doTheFalcon());
    // Timed from the start of this attack, not its end.
    InitCounter();
  }
}

void FalController::Stop() {
  if (myClip) myClip->Pause();
}

void FalController::InitCounter() {
  currentCounterTime = initialCounterTime + Random::Range(kExtraTimeMin, kExtraTimeMax);
}

void FalController::InitFalcon() {
  ThreatSnails(false);
  isResizing = false;
  isRepositioning = false;
}

void FalController::ReSize() {
  const Camera* camera = Camera::main();
  if (!camera) return;
  const float s = camera->orthographicSize() / kSizeDivisor;
  const Vector3 scale = transform().localScale();
  transform().SetLocalScale({s, s, scale.z});
}

void FalController::RePosition() {
  if (snailControllerToAttack) PlaceAt(snailControllerToAttack->transform().position());
}

void FalController::ThreatSnails(bool isThreatened) {
  for (const auto& snail : Snails)
    if (snail) snail->isThreatened = isThreatened;
}

bool FalController::isExposed(const SnailController& mySnailController) {
  return !mySnailController.isHidden && !mySnailController.isInvisible;
}

SnailController* FalController::selectedSnailController() const {
  SnailController* first = Snails[0].get();
  SnailController* second = Snails[1].get();
  const bool firstExposed = first && isExposed(*first);
  const bool secondExposed = second && isExposed(*second);
  if (firstExposed && secondExposed)
    return first->transform().position().x >= second->transform().position().x ? first : second;
  if (firstExposed) return first;
  if (secondExposed) return second;
  return nullptr;
}

void FalController::FalconAttack(SnailController& SnailtoAttack) {
  // Plays on from frame 50, where the fly-over paused it.
  if (!RaceState::HasEnded() && myClip) myClip->Play();
  const Vector3 victim = SnailtoAttack.transform().position();
  PlaceAt({victim.x + kDiveOffset.x, victim.y + kDiveOffset.y, 0});
  StartCoroutine(WaitforFrameAndPushSnailBack(&SnailtoAttack));
}

void FalController::DiveAt(int lane) {
  SnailController* victim = lane == 0 || lane == 1 ? Snails[static_cast<std::size_t>(lane)].get() : nullptr;
  if (!victim) return;
  ++attacksStarted;
  if (!RaceState::HasEnded() && myClip) myClip->GotoAndStop(kFlyOverEndFrame);
  ReSize();
  snailControllerToAttack = victim;
  FalconAttack(*victim);
}

Routine FalController::doTheFalcon() {
  ++attacksStarted;
  isResizing = true;
  if (Snails[0]) PlaceAt(Snails[0]->transform().position());
  if (!RaceState::HasEnded() && myClip) myClip->GotoAndPlay(1);
  ThreatSnails(true);
  co_await FalconLeftToRight();
  co_await wait::seconds(kPauseBeforeChoice);

  // The victim is fixed here: a snail that hides after this moment is still pushed.
  SnailController* victim = selectedSnailController();
  if (OnVictimChosen) OnVictimChosen(!victim ? -1 : victim == Snails[1].get() ? 1 : 0);
  isRepositioning = true;
  snailControllerToAttack = victim;
  if (victim) FalconAttack(*victim);
  ThreatSnails(false);
  isRepositioning = false;
  isResizing = false;
  co_await wait::frame();
}

Routine FalController::FalconLeftToRight() {
  if (RaceState::HasEnded() || !myClip) co_return;
  myClip->GotoAndPlay(1);
  // The clip shows every frame number on its way, so the exact test always ends (unless the race
  // controller pauses the clip first).
  co_await wait::until([this] { return myClip && myClip->currentFrame() == kFlyOverEndFrame; });
  if (myClip) myClip->Pause();
}

Routine FalController::WaitforFrameAndPushSnailBack(Ref<SnailController> SnailToPush) {
  co_await wait::until([this] { return myClip && myClip->currentFrame() == kHitFrame; });
  if (SnailToPush)
    if (auto* receiver = SnailToPush->GetComponent<ButtonPulseReceiver>())
      receiver->ForceSnail(ButtonPulseReceiver::ExternalSnailAction::Panic, 1);
  co_await wait::frame();
}

void FalController::PlaceAt(Vector3 position) { transform().SetPosition({position.x, position.y, 0}); }

}  // namespace snail
