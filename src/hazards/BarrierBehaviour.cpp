// A barrier's trigger handling, its shield-and-fart check and its break.
#include "hazards/BarrierBehaviour.h"

#include "lane/SnailAnimController.h"
#include "lane/SnailController.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace snail {

void BarrierBehaviour::Awake() {
  MyClip = GetComponent<Clip>();
  for (CircleCollider2D* area : gameObject().GetComponents<CircleCollider2D>())
    if (area->isTrigger()) MyTrigger = area;
}

void BarrierBehaviour::OnTriggerEnter2D(Collider2D& other) {
  // Only the trigger area reports (the solid part meets only solid bodies), so `other` is the body
  // that entered it.
  SnailController* snail = nullptr;
  if (Rigidbody2D* body = other.attachedRigidbody()) snail = body->GetComponent<SnailController>();
  if (!snail) snail = other.GetComponentInParent<SnailController>();
  MySnail = snail;
  if (snail) {
    snail->CurrentBarrier = this;
    snail->isFacingBarrier = true;
  }
  isSnailInCollider = true;
  StartCoroutine(CheckShieldedAndFarting());
}

void BarrierBehaviour::OnTriggerExit2D(Collider2D& /*other*/) {
  if (SnailController* snail = MySnail.get()) {
    snail->CurrentBarrier.reset();
    snail->isFacingBarrier = false;
  }
  isSnailInCollider = false;
}

void BarrierBehaviour::Break() {
  // A second request while breaking changes nothing: the barrier goes once.
  if (isBreaking) return;
  StartCoroutine(BreakMe());
}

Routine BarrierBehaviour::CheckShieldedAndFarting() {
  while (isSnailInCollider) {
    SnailController* snail = MySnail.get();
    if (snail && !isBreaking) {
      const auto* anim = snail->GetComponent<SnailAnimController>();
      const bool farting = anim && anim->currentAnimState == SnailAnimState::Fart;
      if (snail->isShielded || farting) {
        // Counts as the snail leaving: the exit handling clears its flags and ends this loop.
        if (MyTrigger) MyTrigger->SetEnabled(false);
        Break();
      } else {
        ClaimSnailIfFree();
      }
    }
    co_await wait::frame();
  }
}

// Two barriers of a lane can lie so close that the snail stands in both areas. When the one it
// faced breaks and goes, its exit clears the snail's barrier, and the physics will not report the
// other area again while the snail stays inside: the snail would stand at a solid barrier that no
// charge can break. So a standing barrier takes a snail inside its area that faces none.
void BarrierBehaviour::ClaimSnailIfFree() {
  SnailController* snail = MySnail.get();
  if (!snail || snail->CurrentBarrier) return;
  snail->CurrentBarrier = this;
  snail->isFacingBarrier = true;
}

Routine BarrierBehaviour::BreakMe() {
  isBreaking = true;
  while (true) {
    // The break sequence ends by playing on past its end frame: then the barrier goes.
    if (!MyClip || MyClip->currentFrame() > MyClip->endFrame()) {
      Destroy(gameObject());
      co_await wait::frame();
      co_return;
    }
    MyClip->Play();
    if (SnailController* snail = MySnail.get()) snail->isFacingBarrier = false;
    co_await wait::frame();
  }
}

void BarrierBehaviour::OnCloned(const CloneMap& map) {
  map.Remap(MySnail);
  map.Remap(MyClip);
  map.Remap(MyTrigger);
}

}  // namespace snail
