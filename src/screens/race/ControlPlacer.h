// Keeps a lane's tap button, colour wheel and labels at their places of the display when it
// changes size mid-race (a window dragged wider, a phone's browser bar sliding away): the builder
// placed them for the display the race started on.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace snail {

class ControlPlacer : public Behaviour<ControlPlacer> {
 public:
  int lane = 0;  // layout
  // Layout: the places the button and the wheel slide between, and what slides.
  Ref<GameObject> buttonDown, buttonUp, button;
  Ref<GameObject> wheelOut, wheelIn, wheel;
  Ref<GameObject> name, score, added;  // layout: the labels

  void Start() override;
  void LateUpdate() override;

 private:
  // Moves `object` from where it rests for `was` (either end of its slide) to the same end for
  // `now`; false while it is between them (a slide under way ends where it was sent, then follows).
  static bool Follow(GameObject* object, Vector2 wasRest, Vector2 wasShown, Vector2 rest, Vector2 shown);

  Vector2 placedFor_{};
  Vector2 buttonFor_{};
  Vector2 wheelFor_{};
};

}  // namespace snail
