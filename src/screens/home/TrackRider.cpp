// The home snail's two moods.
#include "screens/home/TrackRider.h"

#include "platform/anim/Clip.h"
#include "race/LaneMovement.h"

namespace snail {

// Compares the track's present speed with a threshold and changes the clips' sequence when the
// answer flips; forward_ starts false, so a track at rest changes nothing.
void TrackRider::Update() {
  const LaneMovement* lane = track.get();
  if (!lane) return;
  const bool forward = lane->moveSpeed * lane->speedFactor > forwardAbove;
  if (forward == forward_) return;
  forward_ = forward;
  for (auto& ref : clips)
    if (Clip* clip = ref.get()) clip->SetSequence(forward ? "forward " : "idle");
}

}  // namespace snail
