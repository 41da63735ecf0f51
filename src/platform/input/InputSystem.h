// The engine's input: raw events from the backend in, one snapshot per frame out, and the touch
// and click calls on the objects under a finger or the mouse.
#pragma once

#include <array>
#include <bitset>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Key.h"
#include "platform/input/ScreenKeyboard.h"
#include "platform/input/Touch.h"

namespace snail {

class Engine;
class GameObject;

// Between frames the backend queues raw events (QueueEvent). BeginFrame, the first step of a frame,
// turns them into the frame's snapshot, which stays the same for the whole frame:
//  - touches: those down plus those lifted or cancelled in this frame, in the order they began;
//    a touch lifted this frame is gone in the next. Nothing is lost between frames: when an event
//    would hide a change this frame already shows (a finger that began and ended, a key pressed and
//    released, a click down and up, screen keyboard text followed by done), it and every later
//    event of the same finger, button, key or keyboard wait for the next frame. So a quick tap is
//    Began in one frame and Ended in the next.
//  - the mouse buttons (held, went down, went up) and the mouse position;
//  - keys held, gone down, gone up; the text typed in this frame (printable text only);
//  - the back key: Escape, which the device's back button also reports;
//  - the screen keyboard.
// Then it makes the object calls of the frame. For each touch, in order: when it ends or is
// cancelled, OnTouchUp on the objects it went down on (wherever it is lifted); when it begins,
// OnTouchDown on every object with a collider under it (a touch that slides onto a collider later
// calls nothing). Then the primary mouse button likewise with OnMouseUp / OnMouseDown. "Under it":
// the screen point, turned into the world by the projector, lies in an enabled collider (trigger or
// solid) of an active object. Where colliders overlap, every such object gets the call once, in
// tree order. The calls go to the object's running components. Before them, the pending Starts run
// (the engine would run them next anyway), so no component sees a touch before its Start.
// The mouse is the real mouse only: touches do not act as clicks.
class InputSystem final : public EngineSystem {
 public:
  explicit InputSystem(Engine& engine);

  // --- the backend's side ---
  // Queues a raw event; the next frame sees it (or a later one, see above).
  void QueueEvent(InputEvent event) { queue_.push_back(std::move(event)); }
  std::size_t queuedEvents() const { return queue_.size(); }
  // Turns screen pixels into world points for the object calls: the projector when one is set, else
  // the main camera, else identity.
  void SetScreenToWorld(std::function<Vector2(Vector2 screenPixels)> projector);
  Vector2 ScreenToWorld(Vector2 screenPixels) const;

  // The first phase of a frame (FramePhase::ReadInput).
  void BeginFrame();
  void RegisterPhases(FramePhases& phases) override {
    phases.On(FramePhase::ReadInput, [this] { BeginFrame(); });
  }

  // A layer over the whole game (a full-screen advertisement). While its object is alive and
  // active, touches and clicks call only it and the objects under it, and the game's snapshot below
  // shows no touches, mouse buttons, keys, typed text or back key: nothing reaches the screen
  // behind. Fingers lifted meanwhile end there too. An empty handle takes it away.
  void SetModalLayer(Ref<GameObject> root) { modal_ = std::move(root); }
  bool modalLayerUp() const;

  // --- this frame's snapshot ---
  const std::vector<Touch>& touches() const { return modalLayerUp() ? none_ : touches_; }
  // Buttons 0 (primary), 1 (secondary), 2 (middle); others read as up.
  bool mouseButton(int button) const { return !modalLayerUp() && Button(mouseHeld_, button); }
  bool mouseButtonDown(int button) const { return !modalLayerUp() && Button(mouseDown_, button); }
  bool mouseButtonUp(int button) const { return !modalLayerUp() && Button(mouseUp_, button); }
  // Screen pixels.
  Vector2 mousePosition() const { return mousePosition_; }
  bool key(Key k) const { return !modalLayerUp() && Has(keysHeld_, k); }
  bool keyDown(Key k) const { return !modalLayerUp() && Has(keysDown_, k); }
  bool keyUp(Key k) const { return !modalLayerUp() && Has(keysUp_, k); }
  // The text typed in this frame, UTF-8.
  const std::string& typedText() const { return modalLayerUp() ? noText_ : typed_; }
  // The back key is held in this frame.
  bool backPressed() const { return key(Key::Escape); }
  ScreenKeyboard& keyboard() { return keyboard_; }
  const ScreenKeyboard& keyboard() const { return keyboard_; }

 private:
  static constexpr int kMouseButtons = 3;
  using Buttons = std::array<bool, kMouseButtons>;
  using Keys = std::bitset<kKeyCount>;
  // What an event changes; the events of one source keep their order across frames.
  enum class SourceKind { Finger, Mouse, Key, Keyboard };
  using Source = std::pair<SourceKind, int>;

  static bool Button(const Buttons& b, int button) {
    return button >= 0 && button < kMouseButtons && b[static_cast<std::size_t>(button)];
  }
  static bool Has(const Keys& keys, Key k) {
    return static_cast<std::size_t>(k) < kKeyCount && keys[static_cast<std::size_t>(k)];
  }

  std::vector<Source> SourcesOf(const InputEvent& e) const;
  bool HidesThisFramesChange(const InputEvent& e) const;
  void Apply(const InputEvent& e);
  Touch* FindTouch(int finger);
  const Touch* FindTouch(int finger) const;
  bool KeyboardTakes(Key k) const;

  void CallObjects();
  std::vector<Ref<GameObject>> ObjectsAt(Vector2 screenPixels);
  std::vector<Ref<GameObject>> TakeTouchTargets(int finger);
  // The object is the modal layer or under it, or there is none.
  bool InModalLayer(const GameObject& object) const;

  Engine& engine_;
  std::vector<InputEvent> queue_;
  std::function<Vector2(Vector2)> screenToWorld_;

  std::vector<Touch> touches_;
  Buttons mouseHeld_{}, mouseDown_{}, mouseUp_{};
  Vector2 mousePosition_{};
  Keys keysHeld_, keysDown_, keysUp_;
  std::string typed_;
  ScreenKeyboard keyboard_;
  bool keyboardEdited_ = false;  // its text changed in this frame

  std::vector<std::pair<int, std::vector<Ref<GameObject>>>> touchTargets_;  // finger → objects it went down on
  std::vector<Ref<GameObject>> mouseTargets_;
  Ref<GameObject> modal_;
  const std::vector<Touch> none_;
  const std::string noText_;
};

}  // namespace snail
