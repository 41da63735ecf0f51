// The strip along the top of the race that shows how far each snail has come towards the finish.
#pragma once

#include <array>

#include "platform/core/Component.h"

namespace snail {

class PlayerSlot;
class Sprite;

// Each lane's marker runs along its groove of the track, from the start end (left) to the finish
// end (right), in the colour of the lane's name label: where a player finds their snail when the
// camera has zoomed far out to keep both in view. It only shows; it moves nothing in the race. The
// strip follows the display every frame, so a window that changes shape keeps it whole.
class RaceProgress : public Behaviour<RaceProgress> {
 public:
  // --- layout ---
  std::array<Ref<PlayerSlot>, 2> Slots;
  Ref<GameObject> FinishLineObject;
  Ref<Sprite> Track;  // drawn kTrackLength pixels long at scale 1
  Ref<Sprite> Flag;
  std::array<Ref<Sprite>, 2> Markers;
  float TrackLength = 1000;   // the track picture's length at scale 1, pixels
  float GrooveOffset = 11;    // each groove above / below the track's middle, pixels
  float TopOffset = 170;      // the strip's middle under the display's top edge, pixels
  float LengthOfView = 0.6f;  // the strip's length, of the display's width, at most
  float SideClearance = 0;    // at least this far from either side (where the wheels show), pixels
  float EndInset = 28;        // where the markers start and finish, inside the track's ends
  // How far short of the line's middle a snail's middle is when it touches the line.
  float FinishReach = 0;

  void Start() override;
  void LateUpdate() override;

  // 0 at the start, 1 at the finish, clamped: a sneeze behind the start stays at 0.
  static float Progress(float x, float startX, float finishX);
  // Where lane `lane`'s marker stands now (interface pixels), for tests.
  Vector2 MarkerPlace(int lane) const;
  // The strip's length on a display `width` pixels wide.
  float LengthOn(float width) const;

 private:
  std::array<float, 2> startX_{};
};

}  // namespace snail
