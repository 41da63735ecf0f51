// A sprite button's pressed look.
#include "screens/widgets/PressedLook.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"

namespace snail {

void PressedLook::Awake() {
  sprite_ = GetComponent<Sprite>();
  collider_ = GetComponent<CircleCollider2D>();
}

void PressedLook::Update() {
  bool fingerStillDown = false;
  Camera* cam = Camera::main();
  for (int i = 0; i < Input::touchCount(); ++i) {
    const Touch touch = Input::GetTouch(i);
    const bool lifted = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
    // The held finger is let go only after the loop, so a second finger that begins meanwhile,
    // even in the frame of the lift, is not taken.
    if (touch.fingerId == finger_) {
      fingerStillDown = !lifted;
    } else if (finger_ == kNoFinger && touch.phase == TouchPhase::Began && cam && collider_) {
      const Vector3 world = cam->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
      if (collider_->OverlapPoint({world.x, world.y})) {
        finger_ = touch.fingerId;
        fingerStillDown = true;
      }
    }
  }
  // A finger that is gone without an end (the touches were taken away) lets go too.
  if (!fingerStillDown) finger_ = kNoFinger;
  Show();
}

void PressedLook::OnMouseDown() {
  // The mouse counts only where devHost() is true; elsewhere pressed() rests on the finger alone.
  mouse_ = Engine::Current().devHost();
  Show();
}

void PressedLook::OnMouseUp() {
  mouse_ = false;
  Show();
}

void PressedLook::Show() {
  Sprite* sprite = sprite_.get();
  if (!sprite) return;
  const bool down = pressed();
  for (const auto& [rest, pressedForm] : looks) {
    // Looks for the form to be replaced, so the call in every frame sets a picture only when the
    // state or the sprite's picture has changed. Returning after the first swap keeps a later pair
    // from swapping the new picture again.
    if (sprite->picture() == (down ? rest : pressedForm)) {
      sprite->SetPicture(down ? pressedForm : rest);
      return;
    }
  }
}

}  // namespace snail
