// An arrow of a versus screen's side: steps the side's profile when touched, and refuses (a failed
// click) while fewer than three profiles exist.
#pragma once

#include <cstdint>

#include "platform/anim/Clip.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "screens/versus/SnailSelector.h"

namespace snail {

class SnailChangeButton : public Behaviour<SnailChangeButton> {
 public:
  // The arrow clip's frames: at rest, touched, clicked with the mouse.
  static constexpr FrameNumber kRestFrame = 1;
  static constexpr FrameNumber kTouchedFrame = 2;
  static constexpr FrameNumber kClickedFrame = 3;
  // Fewer profiles than this and the arrows refuse.
  static constexpr std::int32_t kProfilesToStep = 3;

  // Layout: the step through the list, +1 or −1.
  std::int32_t Interval = 1;
  // Found when created.
  Ref<SnailSelector> mySnailSelector;
  Ref<Clip> MyClip;
  Ref<Sprite> MySprite;
  Ref<Camera> MyCamera;
  Ref<PolygonCollider2D> MyCollider;
  Color OrigColor = Color::White();

  void Awake() override;
  void DetectInteraction();
  void ChangeColor(Color ColorToChange);
  // Honoured only on the desktop development host: touches come through the touch routine.
  void OnMouseDown() override;
  void OnMouseUp() override;
  // Every frame: a touch beginning inside the arrow presses it, any touch ending lets it go.
  Routine CheckTouch();

 private:
  Color PressedColor() const;
  void ShowFrame(FrameNumber frame);
};

}  // namespace snail
