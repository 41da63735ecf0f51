// The pressed look of a button drawn by a plain sprite (the round overlay and volume buttons): while
// a finger that went down on it stays down, the sprite shows the pressed form of its picture.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Picture.h"

namespace snail {

class CircleCollider2D;
class Sprite;

class PressedLook : public Behaviour<PressedLook> {
 public:
  // Layout: each picture the sprite may show at rest, with its pressed form. A picture not listed
  // (another screen's, or none) is left as it is.
  std::vector<std::pair<PicturePtr, PicturePtr>> looks;

  bool pressed() const { return finger_ != kNoFinger || mouse_; }

  void Awake() override;
  // Reads the frame's touches; shows the pressed form while pressed (also after another part of
  // the game swapped the rest picture, as the overlay does on a screen load), the rest form after.
  void Update() override;
  void OnMouseDown() override;
  void OnMouseUp() override;

 private:
  static constexpr int kNoFinger = -1;
  void Show();

  Ref<Sprite> sprite_;
  Ref<CircleCollider2D> collider_;
  int finger_ = kNoFinger;
  bool mouse_ = false;
};

}  // namespace snail
