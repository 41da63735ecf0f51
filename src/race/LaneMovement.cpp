// Scrolls a body sideways at an adjustable speed.
#include "race/LaneMovement.h"

#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/text/NumberFormat.h"

namespace snail {

// Update sets the body's velocity anew each frame, so a change made by addSpeed shows at the next
// Update.
void LaneMovement::Start() {
  body_ = GetComponent<Rigidbody2D>();
  if (speedFactor <= 0) speedFactor = 1;
}

void LaneMovement::Update() {
  if (Rigidbody2D* body = body_.get()) body->SetVelocity({-moveSpeed * speedFactor, 0});
  Log::Debug("movespeed of " + gameObject().name() + " is " + numfmt::Shortest(moveSpeed));
}

void LaneMovement::addSpeed(bool isAdding) {
  if (isAdding) {
    // Tested before adding, so the speed can pass the limit by one step: 500 becomes 503.
    if (moveSpeed <= maxSpeed) {
      Log::Debug("increasing");
      moveSpeed += stepUp;
    }
    return;
  }
  if (moveSpeed > 0) {
    Log::Debug("decreasing");
    moveSpeed -= stepDown;
  }
  // Catches the overshoot of the last step: 1 - 2 = -1 becomes 0.
  if (moveSpeed < 0 && moveSpeed >= -stepDown) moveSpeed = 0;
}

}  // namespace snail
