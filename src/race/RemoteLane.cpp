// The friend's lane on this phone.
#include "race/RemoteLane.h"

#include <array>

#include "ai/AIController.h"
#include "common/Activator.h"
#include "controls/BarBehaviour.h"
#include "controls/ButtonController.h"
#include "controls/WheelController.h"
#include "lane/Lane.h"
#include "lane/SnailAnimController.h"
#include "lane/SnailController.h"
#include "platform/anim/Clip.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody2D.h"

namespace snail {

namespace {

using race_message::Snapshot;

// The body's and antenna's alpha while the friend's snail is invisible (the fade's end).
constexpr float kInvisibleAlpha = 0.15f;

}  // namespace

// Turns a lane into a mere display of a snail that is run elsewhere, and reads a lane into a
// snapshot. Awake switches off everything that would play or move the snail here; Show then writes
// position, bonus states and animation onto it. SnapshotOf reads the same local x and flags that
// Show applies, so the two must change together. Without a Lane or a snail, Show does nothing.
void RemoteLane::Awake() {
  lane_ = GetComponent<Lane>();
  if (!lane_) return;
  lane_->isAI = false;
  if (auto* ai = GetComponent<AIController>()) ai->SetEnabled(false);
  if (BarBehaviour* bar = lane_->MyBar.get()) {
    bar->SetIsActive(false);
    bar->Show(false);
  }
  Activator::Deactivate(std::array<Component*, 2>{lane_->MyButtonController.get(), lane_->myWheel.get()});
  // The friend's phone runs its snail's physics and bonus timers; here it only shows them.
  if (SnailController* snail = lane_->mySnail.get()) {
    snail->SetEnabled(false);
    if (Rigidbody2D* body = snail->MyRigidBody.get()) body->SetEnabled(false);
  }
}

void RemoteLane::Show(const SnapshotSmoother::Drawn& drawn) {
  SnailController* snail = lane_ ? lane_->mySnail.get() : nullptr;
  if (!snail) return;
  Transform& body = snail->transform();
  // Only x comes from the snapshot; y and z keep this lane's own values.
  Vector3 at = body.localPosition();
  at.x = drawn.position;
  body.SetLocalPosition(at);
  snail->isHidden = (drawn.flags & Snapshot::kHidden) != 0;
  snail->isShielded = (drawn.flags & Snapshot::kShielded) != 0;
  snail->isSpeeded = (drawn.flags & Snapshot::kSpeeded) != 0;
  const bool invisible = (drawn.flags & Snapshot::kInvisible) != 0;
  // Compares with the state of the previous call, so it must come before isInvisible is
  // overwritten below. The alpha is touched only on a change, and the clip's current offset is
  // passed back so that it survives.
  if (invisible != snail->isInvisible)
    for (Clip* clip : {snail->myClip.get(), snail->myAntennaClip.get()})
      if (clip) clip->SetOwnColor(Color(1, 1, 1, invisible ? kInvisibleAlpha : 1), clip->colorOffset());
  snail->isInvisible = invisible;
  if (snail->Shield) snail->Shield->SetActive(snail->isShielded);
  if (snail->Speeder) snail->Speeder->SetActive(snail->isSpeeded);
  // The animation is adjusted only when the state differs, not on every call.
  if (auto* anim = snail->GetComponent<SnailAnimController>(); anim && anim->currentAnimState != drawn.anim)
    anim->AdjustAnimation(drawn.anim, !IsOneTimeMove(drawn.anim), 0);
}

// A missing snail gives a default snapshot, and a missing body or animation controller leaves just
// its own field at the default.
Snapshot RemoteLane::SnapshotOf(const Lane& lane) {
  Snapshot snapshot;
  const SnailController* snail = lane.mySnail.get();
  if (!snail) return snapshot;
  snapshot.position = snail->transform().localPosition().x;
  if (const Rigidbody2D* body = snail->MyRigidBody.get()) snapshot.velocity = body->velocity().x;
  if (const auto* anim = snail->GetComponent<SnailAnimController>()) snapshot.anim = anim->currentAnimState;
  // Each state sets its own bit, so a shielded and speeded snail yields kShielded | kSpeeded. The
  // combined value is an int, hence the cast.
  snapshot.flags = static_cast<std::uint8_t>(
      (snail->isShielded ? Snapshot::kShielded : 0) | (snail->isInvisible ? Snapshot::kInvisible : 0) |
      (snail->isHidden ? Snapshot::kHidden : 0) | (snail->isSpeeded ? Snapshot::kSpeeded : 0));
  return snapshot;
}

}  // namespace snail
