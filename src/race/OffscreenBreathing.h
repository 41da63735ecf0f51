// Lets breathing scenery sleep while it is far outside the main camera's view: a sleeping flower
// gets no per-frame call, and when the view comes near again it is caught up to where it would
// have been, so what the player sees is the same as if it had breathed all along.
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace snail {

class Breathe;
class GameObject;

class OffscreenBreathing {
 public:
  // Watches the object if it breathes and shows a sprite; its place is taken now (scenery stays put).
  void Track(GameObject& object);
  // Once a frame, after every Update of the frame: puts what is out of reach to sleep (it has
  // breathed this frame already), counts the frame for the sleepers, wakes those the view nears.
  void LateUpdate();

  std::size_t tracked() const { return entries_.size(); }
  std::size_t asleep() const;

 private:
  struct Entry {
    Ref<Breathe> breathe;
    Vector2 lo, hi;  // world bounds, a little larger than the sprite's (it sways and grows)
    int owed = 0;    // frames it would have breathed while asleep
    bool asleep = false;
  };
  std::vector<Entry> entries_;
};

}  // namespace snail
