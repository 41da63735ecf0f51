// Makes an object tremble around its place: a new random target every TimeFrame seconds, glided to.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector.h"

namespace snail {

class Jitterer : public Behaviour<Jitterer> {
 public:
  float TimeFrame = 0.1f;   // seconds between new targets
  float CurrentTime = 0;    // countdown to the next target
  float Jitter = 0;         // layout: the largest offset in x and in y, local units
  float m_DampTime = 0.7f;  // smoothing time of the glide, seconds
  Vector3 m_MoveVelocity{};
  Vector3 m_DesiredPos{};  // local coordinates
  Vector3 OrigPos{};       // the local position on the first frame

  void Start() override;
  void Update() override;
  // One glide step towards the target.
  void Warp();
};

}  // namespace snail
