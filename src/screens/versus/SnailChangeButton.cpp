// An arrow of a versus screen's side.
#include "screens/versus/SnailChangeButton.h"

#include "audio/AudioManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Wait.h"
#include "platform/input/Input.h"
#include "profiles/PrefsManager.h"

namespace snail {

// An arrow is drawn by either a sprite or a clip, and the sprite wins if both are there. The
// resting colour is read here, before a press can tint it, since every release goes back to it.
void SnailChangeButton::Awake() {
  MySprite = GetComponent<Sprite>();
  if (Sprite* sprite = MySprite.get()) {
    OrigColor = sprite->color();
  } else {
    MyClip = GetComponent<Clip>();
    if (Clip* clip = MyClip.get()) OrigColor = clip->colorMultiplier();
  }
  MyCollider = GetComponent<PolygonCollider2D>();
  mySnailSelector = GetComponentInParent<SnailSelector>();
  MyCamera = Camera::main();
  StartCoroutine(CheckTouch());
}

// Black tells the player that there are too few profiles to step through. The limit is the same
// one DetectInteraction uses, so colour and sound agree.
Color SnailChangeButton::PressedColor() const {
  return PrefsManager::playerProfileList.Count() < kProfilesToStep ? Color::Black() : Color::White();
}

// Frames exist only for a clip; an arrow drawn by a sprite shows a press by colour alone.
void SnailChangeButton::ShowFrame(FrameNumber frame) {
  if (MySprite) return;
  if (Clip* clip = MyClip.get()) clip->GotoAndStop(frame);
}

// Polls the touches once a frame. A touch that begins on the arrow acts at once, without waiting
// for the finger to lift.
Routine SnailChangeButton::CheckTouch() {
  while (true) {
    for (int i = 0; i < Input::touchCount(); ++i) {
      const Touch touch = Input::GetTouch(i);
      if (touch.phase == TouchPhase::Began) {
        // Each screen brings its own camera: look it up again when the one found is gone.
        if (!MyCamera) MyCamera = Camera::main();
        const Camera* camera = MyCamera.get();
        const PolygonCollider2D* area = MyCollider.get();
        // Without a camera or an area the touch can't be placed, so it is passed over while the
        // loop goes on to the others.
        if (!camera || !area) continue;
        const Vector3 world = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
        if (!area->OverlapPoint({world.x, world.y})) continue;
        DetectInteraction();
        ChangeColor(PressedColor());
        ShowFrame(kTouchedFrame);
      } else if (touch.phase == TouchPhase::Ended) {
        // There is no hit test here: any finger lifted anywhere restores the arrow, which also
        // covers a finger that slid off before lifting.
        ChangeColor(OrigColor);
        ShowFrame(kRestFrame);
      }
    }
    // Handing control back each frame is what keeps the endless loop from blocking the game.
    co_await wait::frame();
  }
}

void SnailChangeButton::OnMouseDown() {
  // Mouse presses act only on a development host; elsewhere CheckTouch does the work.
  if (!Engine::Current().devHost()) return;
  ChangeColor(PressedColor());
  ShowFrame(kClickedFrame);
  DetectInteraction();
}

void SnailChangeButton::OnMouseUp() {
  ChangeColor(OrigColor);
  ShowFrame(kTouchedFrame);
}

// Shared by touch and mouse. With too few profiles it plays the failure sound and leaves the
// selector alone; otherwise it steps the selector by Interval. A missing audio manager silences it
// but doesn't stop the step.
void SnailChangeButton::DetectInteraction() {
  AudioManager* audio = AudioManager::Instance();
  if (PrefsManager::playerProfileList.Count() < kProfilesToStep) {
    if (audio) audio->PlaySound(SoundPlayer::SoundName::FailedClick);
    return;
  }
  if (audio) audio->PlaySound(SoundPlayer::SoundName::TriangleClick);
  if (SnailSelector* selector = mySnailSelector.get()) selector->ChangeSnail(Interval);
}

// Looks for the sprite first, as Awake does, so the tint goes to the part whose colour was saved.
void SnailChangeButton::ChangeColor(Color ColorToChange) {
  if (Sprite* sprite = MySprite.get()) {
    sprite->SetColor(ColorToChange);
    return;
  }
  if (Clip* clip = MyClip.get()) clip->SetColor(ColorToChange, Color::Clear());
}

}  // namespace snail
