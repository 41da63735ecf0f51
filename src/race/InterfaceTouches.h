// Makes touches and clicks on objects land in the interface camera's space while the race screen
// lives: the lane controls the player touches (tap buttons, colour wheels) are interface objects
// placed in screen pixels, not objects of the field the main camera shows.
#pragma once

#include "platform/core/Component.h"

namespace snail {

class Camera;

class InterfaceTouches : public Behaviour<InterfaceTouches> {
 public:
  // On the interface camera's object.
  void OnEnable() override;
  // Hands object touches back to the engine's default (the main camera).
  void OnDisable() override;
};

}  // namespace snail
