// A lane played on the friend's phone in a two-phone race: its controls and computer player are
// off, its body and bonus timers are out of this phone's hands, and its snail stands where the friend's phone says
// it is, in the move and bonus looks it has there. SnapshotOf gives the other way: this phone's own
// lane as the friend's phone should see it.
#pragma once

#include "online/SnapshotSmoother.h"
#include "platform/core/Component.h"

namespace snail {

class Lane;

class RemoteLane : public Behaviour<RemoteLane> {
 public:
  // Takes the lane this component sits on (a PlayerSlot) off this phone's hands.
  void Awake() override;

  // Puts the snail where the friend's phone drew it: `drawn.position` along the lane from the
  // slot, in its move, hidden, shielded, sped up or faded as the flags say.
  void Show(const SnapshotSmoother::Drawn& drawn);

  // This phone's own lane now: its snail's place along the lane and speed, move and bonus flags.
  static race_message::Snapshot SnapshotOf(const Lane& lane);

 private:
  Lane* lane_ = nullptr;
};

}  // namespace snail
