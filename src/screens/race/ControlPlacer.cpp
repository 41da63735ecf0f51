// A lane's controls following the display's size.
#include "screens/race/ControlPlacer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Display.h"
#include "screens/race/RaceScreenLayout.h"

namespace snail {

namespace {

Vector2 DisplaySize() {
  const Display& display = Display::Current();
  return {static_cast<float>(display.width()), static_cast<float>(display.height())};
}

// Keeps the object's depth and changes only x and y. A reference that is empty is passed over.
void MoveTo(GameObject* object, Vector2 at) {
  if (!object) return;
  const float z = object->transform().position().z;
  object->transform().SetPosition({at.x, at.y, z});
}

}  // namespace

// Records the size the builder placed everything for, so nothing moves until the display really
// changes.
void ControlPlacer::Start() { placedFor_ = buttonFor_ = wheelFor_ = DisplaySize(); }

// The end points and labels move at once, while the button and the wheel may be in mid-slide. Each
// of those therefore remembers the size it was last placed for and catches up by itself.
void ControlPlacer::LateUpdate() {
  const Vector2 display = DisplaySize();
  const RaceLayout::ControlPlaces now = RaceLayout::PlacesFor(lane, display);
  if (placedFor_ != display) {
    placedFor_ = display;
    MoveTo(buttonDown.get(), now.buttonDown);
    MoveTo(buttonUp.get(), now.buttonUp);
    MoveTo(wheelOut.get(), now.wheelOut);
    MoveTo(wheelIn.get(), now.wheelIn);
    MoveTo(name.get(), now.name);
    MoveTo(score.get(), now.score);
    MoveTo(added.get(), now.added);
    // The button is sized by the display's height, its touch area with it.
    if (GameObject* b = button.get()) b->transform().SetLocalScale({now.buttonScale, now.buttonScale, 1});
  }
  if (buttonFor_ != display) {
    // Uses the button's own last size, not the previous frame's. If the display goes from A to B
    // to C during one slide, the button is still looked for at A's places and then moved to C's.
    const RaceLayout::ControlPlaces was = RaceLayout::PlacesFor(lane, buttonFor_);
    // On false the old size stays, so the next frame tries again.
    if (Follow(button.get(), was.buttonDown, was.buttonUp, now.buttonDown, now.buttonUp)) buttonFor_ = display;
  }
  if (wheelFor_ != display) {
    const RaceLayout::ControlPlaces was = RaceLayout::PlacesFor(lane, wheelFor_);
    if (Follow(wheel.get(), was.wheelOut, was.wheelIn, now.wheelOut, now.wheelIn)) wheelFor_ = display;
  }
}

bool ControlPlacer::Follow(GameObject* object, Vector2 wasRest, Vector2 wasShown, Vector2 rest, Vector2 shown) {
  // Nothing to move counts as done, which ends the retries.
  if (!object) return true;
  const Vector3 at = object->transform().position();
  // Half a unit of slack on each axis absorbs rounding: 100.4 matches 100, 100.5 doesn't.
  auto near = [&](Vector2 p) { return std::abs(at.x - p.x) < 0.5f && std::abs(at.y - p.y) < 0.5f; };
  // Should both ends lie within the slack, the resting one wins.
  if (near(wasRest))
    MoveTo(object, rest);
  else if (near(wasShown))
    MoveTo(object, shown);
  else
    return false;
  return true;
}

}  // namespace snail
