// One racer: body, bonus states and flags.
#include "lane/SnailController.h"

#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody2D.h"

namespace snail {

// Holds one racer's three timed bonuses and applies pushes to its body. Taking a bonus starts a
// routine that sets its flag and look, and adds to its timer; Update counts the running timers
// down and starts the same routine with false when one runs out. The flags decide both whether a
// bonus has to be started and whether its timer runs.
void SnailController::Awake() {
  myClip = GetComponent<Clip>();
  MyRigidBody = GetComponent<Rigidbody2D>();
  if (Shield && Speeder) {
    Shield->SetActive(false);
    Speeder->SetActive(false);
  }
}

void SnailController::Update() {
  CheckInvisible();
  CheckShielded();
  CheckSpeeded();
}

void SnailController::AddSpeed(float ForceToAdd) {
  // With the speeder's speed of 2, a ForceToAdd of 3 pushes with 2 × 3 × 10 = 60.
  if (Rigidbody2D* body = MyRigidBody.get()) body->AddForce({speed * ForceToAdd * 10.0f, 0});
}

void SnailController::InvisibilityBonus() {
  if (!isInvisible) StartCoroutine(MakeInvisible(true));
  // Bonuses add up: one taken with 5 seconds left makes 17.
  InvisibilityTimer += BonusTime;
}

void SnailController::ShieldBonus() {
  if (!isShielded) StartCoroutine(MakeShieldVisible(true));
  ShieldTimer += BonusTime;
}

void SnailController::SpeedBonus() {
  if (!isSpeeded) StartCoroutine(MakeSpeederVisible(true));
  SpeederTimer += BonusTime;
}

Routine SnailController::MakeShieldVisible(bool Visible) {
  isShielded = Visible;
  if (Shield) Shield->SetActive(Visible);
  co_await wait::frame();
}

Routine SnailController::MakeSpeederVisible(bool Visible) {
  isSpeeded = Visible;
  if (Speeder) Speeder->SetActive(Visible);
  // Doubling and halving must stay paired, or the speed drifts for good; the isSpeeded checks in
  // SpeedBonus and CheckSpeeded guard the two calls.
  speed *= Visible ? 2.0f : 0.5f;
  co_await wait::frame();
}

Routine SnailController::MakeInvisible(bool IsInvisible) {
  isInvisible = IsInvisible;
  // The helmet keeps its look: only the body and the antennae fade.
  for (float i = 1; i >= 0.15f; i -= 0.01f) {
    // The loop counts down either way. On the way back 1.15 - i turns it round: i = 1 gives 0.15,
    // and i = 0.15 gives 1.
    const float a = IsInvisible ? i : 1.15f - i;
    for (Clip* clip : {myClip.get(), myAntennaClip.get()})
      if (clip) clip->SetOwnColor(Color(1, 1, 1, a), clip->colorOffset());
    co_await wait::frame();
  }
  co_await wait::frame();
}

void SnailController::CheckInvisible() {
  if (!isInvisible) return;
  InvisibilityTimer -= Time::fixedDeltaTime();
  if (InvisibilityTimer <= 0) StartCoroutine(MakeInvisible(false));
}

void SnailController::CheckShielded() {
  if (!isShielded) return;
  ShieldTimer -= Time::fixedDeltaTime();
  if (ShieldTimer <= 0) StartCoroutine(MakeShieldVisible(false));
}

void SnailController::CheckSpeeded() {
  if (!isSpeeded) return;
  SpeederTimer -= Time::fixedDeltaTime();
  if (SpeederTimer <= 0) StartCoroutine(MakeSpeederVisible(false));
}

// Drops the barrier after breaking it, so a second call does nothing until CurrentBarrier is set
// again.
void SnailController::BreakBarrier() {
  if (CurrentBarrier) CurrentBarrier->Break();
  CurrentBarrier.reset();
}

void SnailController::GameEnd() {
  for (const Ref<GameObject>& picture : {Shield, Speeder})
    if (picture)
      if (Clip* clip = picture->GetComponent<Clip>()) clip->Pause();
}

}  // namespace snail
