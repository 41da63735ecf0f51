// Scrolls a body sideways (to the left) at an adjustable speed; the menu's water button drives it.
#pragma once

#include "platform/core/Component.h"

namespace snail {

class Rigidbody2D;

class LaneMovement : public Behaviour<LaneMovement> {
 public:
  float maxSpeed = 500;  // addSpeed(true) adds only while moveSpeed is at most this
  float moveSpeed = 0;   // layout: world units per second
  float stepUp = 3;
  float stepDown = 2;
  float speedFactor = 0;  // layout: 0 or less becomes 1 on the first frame

  void Start() override;
  void Update() override;
  void addSpeed(bool isAdding);

 private:
  Ref<Rigidbody2D> body_;
};

}  // namespace snail
