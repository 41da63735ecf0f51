// An overlay that keeps its children at fixed places of the view of a camera, at one size on
// screen, whatever that camera shows: the back button over every screen, the message line.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace snail {

class Camera;

// Where a child of a ScreenCanvas stands (or, on the canvas's own object, the canvas itself): a
// point of the view (0, 0 bottom-left … 1, 1 top-right) and an offset from it in canvas units (a
// view is 720 canvas units tall).
class CanvasAnchor : public Behaviour<CanvasAnchor> {
 public:
  struct Place {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 offset{};
  };
  Vector2 anchor{0.5f, 0.5f};
  Vector2 offset{};
  // Screens where it stands elsewhere (a screen whose own labels hold that corner): number, place.
  std::vector<std::pair<int, Place>> onScreen;
  // Its place on the given screen.
  Place PlaceOn(int screen) const {
    for (const auto& [number, place] : onScreen)
      if (number == screen) return place;
    return {anchor, offset};
  }
};

class ScreenCanvas : public Behaviour<ScreenCanvas> {
 public:
  static constexpr float kCanvasHeight = 720;
  // The camera it draws with; the screen's main camera when empty (each screen brings its own).
  Ref<Camera> camera;
  // Takes the main camera when it has none, then places its object over that camera's view.
  void LateUpdate() override;
  // The same, at once (a builder, a test).
  void Place();
};

}  // namespace snail
