// The wrap-around of the home screen's scrolling track.
#include "screens/widgets/ScrollWrap.h"

#include "platform/core/Transform.h"

namespace snail {

void ScrollWrap::Start() { originX_ = transform().localPosition().x; }

void ScrollWrap::LateUpdate() {
  if (period <= 0) return;
  Vector3 p = transform().localPosition();
  bool moved = false;
  while (p.x < originX_ - period) {
    p.x += period;
    moved = true;
  }
  if (moved) transform().SetLocalPosition(p);
}

}  // namespace snail
