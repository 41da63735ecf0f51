// The frame's input snapshot and the touch and click calls on objects.
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ComponentCalls.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

namespace snail {

namespace {

// Turns queued raw events into one frame's input state, then calls the objects under the touches
// and the mouse. BeginFrame clears last frame's changes and takes the queue in order: SourcesOf
// names what an event affects, HidesThisFramesChange tells whether applying it would cover a
// change not yet seen, and Apply writes the rest into the snapshot. Held-back events return to the
// queue for the next frame. CallObjects runs last, since it works from the finished touch phases
// and mouse flags, and remembers which objects each press landed on so that the lift reaches the
// same ones.
bool IsOver(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Cancelled; }

std::size_t Index(Key k) { return static_cast<std::size_t>(k); }

}  // namespace

InputSystem::InputSystem(Engine& engine) : engine_(engine) {}

void InputSystem::SetScreenToWorld(std::function<Vector2(Vector2)> projector) { screenToWorld_ = std::move(projector); }

Vector2 InputSystem::ScreenToWorld(Vector2 screenPixels) const {
  if (screenToWorld_) return screenToWorld_(screenPixels);
  // By default through the main camera, as the player sees the screen; identity when there is none.
  if (const Camera* camera = Camera::main())
    return camera->ScreenToWorldPoint({screenPixels.x, screenPixels.y, 0}).xy();
  return screenPixels;
}

Touch* InputSystem::FindTouch(int finger) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == finger; });
  return it == touches_.end() ? nullptr : &*it;
}

// Shares the search of the other overload; the result goes back as const, so nothing is changed
// through the cast.
const Touch* InputSystem::FindTouch(int finger) const { return const_cast<InputSystem*>(this)->FindTouch(finger); }

// Backspace and Return edit or close the screen keyboard only while it is active; characters reach
// it as Text events instead.
bool InputSystem::KeyboardTakes(Key k) const { return keyboard_.active() && (k == Key::Backspace || k == Key::Return); }

void InputSystem::BeginFrame() {
  // Last frame's lifts are over; what stays down is stationary until it moves.
  std::erase_if(touches_, [](const Touch& t) { return IsOver(t.phase); });
  for (Touch& t : touches_) t.phase = TouchPhase::Stationary;
  // Only the changes are cleared: mouseHeld_ and keysHeld_ carry over until the matching up
  // arrives.
  mouseDown_.fill(false);
  mouseUp_.fill(false);
  keysDown_.reset();
  keysUp_.reset();
  typed_.clear();
  keyboardEdited_ = false;

  // The queue is moved out first because the loop pushes waiting events back onto queue_ while it
  // walks the old ones.
  std::vector<InputEvent> events = std::move(queue_);
  queue_.clear();
  std::vector<Source> waiting;
  for (InputEvent& e : events) {
    std::vector<Source> sources = SourcesOf(e);
    bool wait = std::any_of(sources.begin(), sources.end(), [&](const Source& s) {
      return std::find(waiting.begin(), waiting.end(), s) != waiting.end();
    });
    // Once one event waits, later ones of its sources must too, or they would overtake it. Down,
    // up, down of one finger in a single batch: frame 1 shows Began and holds the other two, frame
    // 2 shows Ended and holds the second down, frame 3 shows Began again.
    if (wait || HidesThisFramesChange(e)) {
      waiting.insert(waiting.end(), sources.begin(), sources.end());
      queue_.push_back(std::move(e));
      continue;
    }
    Apply(e);
  }
  CallObjects();
}

std::vector<InputSystem::Source> InputSystem::SourcesOf(const InputEvent& e) const {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::FingerDown:
    case T::FingerMove:
    case T::FingerUp:
    case T::FingerCancel:
      return {{SourceKind::Finger, e.id}};
    case T::MouseMove:
    case T::MouseDown:
    case T::MouseUp:
      // Moves and all buttons share one source, so a move that follows a waiting click waits with
      // it and cannot shift the click's position.
      return {{SourceKind::Mouse, 0}};
    case T::KeyDown:
    case T::KeyUp:
      // Such a key counts for both sources: it waits behind held-back keyboard text, and if it
      // waits itself, later text waits behind it.
      if (KeyboardTakes(e.key)) return {{SourceKind::Key, static_cast<int>(e.key)}, {SourceKind::Keyboard, 0}};
      return {{SourceKind::Key, static_cast<int>(e.key)}};
    case T::Text:
      if (keyboard_.active()) return {{SourceKind::Keyboard, 0}};
      // Without a keyboard, text has no source and never waits; it just adds to typed_.
      return {};
    case T::KeyboardText:
    case T::KeyboardDone:
    case T::KeyboardCancel:
      return {{SourceKind::Keyboard, 0}};
  }
  return {};
}

bool InputSystem::HidesThisFramesChange(const InputEvent& e) const {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::FingerDown: {
      const Touch* touch = FindTouch(e.id);
      // A finger lifted in this frame is still listed as Ended or Cancelled; BeginFrame removes it
      // before the down is tried again.
      return touch && IsOver(touch->phase);
    }
    case T::FingerUp:
    case T::FingerCancel: {
      const Touch* touch = FindTouch(e.id);
      return touch && touch->phase == TouchPhase::Began;
    }
    case T::MouseDown:
      return Button(mouseUp_, e.id);
    case T::MouseUp:
      return Button(mouseDown_, e.id);
    case T::KeyDown:
      // Return closes a single-line keyboard: the game first gets one frame with the last text.
      if (e.key == Key::Return && KeyboardTakes(e.key) && !keyboard_.options().multiline && keyboardEdited_)
        return true;
      return Has(keysUp_, e.key);
    case T::KeyUp:
      return Has(keysDown_, e.key);
    case T::KeyboardDone:
    case T::KeyboardCancel:
      // The game gets a frame with the last edit before the keyboard closes. BeginFrame resets the
      // flag, so the wait ends once no new edit comes first.
      return keyboard_.active() && keyboardEdited_;
    case T::FingerMove:
    case T::MouseMove:
    case T::Text:
    case T::KeyboardText:
      // These add to the snapshot or replace a position or text, and leave went-down and went-up
      // changes visible.
      return false;
  }
  return false;
}

void InputSystem::Apply(const InputEvent& e) {
  using T = InputEvent::Type;
  const bool fingerEvent =
      e.type == T::FingerDown || e.type == T::FingerMove || e.type == T::FingerUp || e.type == T::FingerCancel;
  // A mouse event's id is a button number, so only finger events may look up a touch by it.
  Touch* touch = fingerEvent ? FindTouch(e.id) : nullptr;
  const bool down = touch && !IsOver(touch->phase);  // the finger is on the screen
  switch (e.type) {
    case T::FingerDown:
      // A touch found here is still down, because a down that meets a lifted one was held back in
      // BeginFrame.
      if (!touch)
        touches_.push_back({e.id, TouchPhase::Began, e.position});
      else
        touch->position = e.position;  // a repeated down: the finger is already down
      break;
    case T::FingerMove:
      if (!down) break;
      // Began outlasts a move in the same frame, or CallObjects would miss the touch: down at (10,
      // 10), then a move to (14, 10), reads as Began at (14, 10).
      if (touch->phase != TouchPhase::Began && !(touch->position == e.position)) touch->phase = TouchPhase::Moved;
      touch->position = e.position;
      break;
    case T::FingerUp:
      if (!down) break;
      touch->phase = TouchPhase::Ended;
      touch->position = e.position;
      break;
    case T::FingerCancel:
      // A cancel event carries no position, so the touch keeps its last one.
      if (down) touch->phase = TouchPhase::Cancelled;
      break;
    case T::MouseMove:
      mousePosition_ = e.position;
      break;
    case T::MouseDown:
      mousePosition_ = e.position;
      if (e.id >= 0 && e.id < kMouseButtons) {
        const auto button = static_cast<std::size_t>(e.id);
        // A repeated down of a held button is not a new press.
        if (!mouseHeld_[button]) mouseHeld_[button] = mouseDown_[button] = true;
      }
      break;
    case T::MouseUp:
      mousePosition_ = e.position;
      // An up without a down before it changes only the position; Button also rejects ids outside
      // the array.
      if (Button(mouseHeld_, e.id)) {
        mouseHeld_[static_cast<std::size_t>(e.id)] = false;
        mouseUp_[static_cast<std::size_t>(e.id)] = true;
      }
      break;
    case T::KeyDown:
      // The range check must come before the bitset is indexed, which does no check of its own.
      if (e.key == Key::None || Index(e.key) >= kKeyCount) break;
      if (!keysHeld_[Index(e.key)]) keysHeld_[Index(e.key)] = keysDown_[Index(e.key)] = true;
      // Held keys repeat: each repeat edits the keyboard again.
      if (KeyboardTakes(e.key)) {
        if (e.key == Key::Backspace) {
          keyboard_.EraseLastCharacter();
          keyboardEdited_ = true;
        } else if (keyboard_.options().multiline) {
          keyboard_.Append("\n");
          keyboardEdited_ = true;
        } else {
          keyboard_.Finish(false);
        }
      }
      break;
    case T::KeyUp:
      if (Has(keysHeld_, e.key)) {
        keysHeld_[Index(e.key)] = false;
        keysUp_[Index(e.key)] = true;
      }
      break;
    case T::Text:
      typed_ += e.text;
      if (keyboard_.active()) {
        keyboard_.Append(e.text);
        keyboardEdited_ = true;
      }
      break;
    case T::KeyboardText:
      if (keyboard_.active()) {
        keyboard_.ReplaceText(e.text);
        keyboardEdited_ = true;
      }
      break;
    case T::KeyboardDone:
    case T::KeyboardCancel:
      // The argument tells whether the player cancelled: true for KeyboardCancel, false for
      // KeyboardDone, as for Return above.
      if (keyboard_.active()) keyboard_.Finish(e.type == T::KeyboardCancel);
      break;
  }
}

// --- calls on the objects under a finger or the mouse -----------------------------------------

void InputSystem::CallObjects() {
  const bool touchChanged = std::any_of(touches_.begin(), touches_.end(),
                                        [](const Touch& t) { return t.phase == TouchPhase::Began || IsOver(t.phase); });
  // Quiet frames stop here, before any Start is run early.
  if (!touchChanged && !mouseDown_[0] && !mouseUp_[0]) return;
  engine_.world().RunPendingStarts();

  // Which objects may hear a call is settled before the first one does: a call that takes the
  // modal layer away must not let the screen behind hear the rest.
  auto callAll = [this](std::vector<Ref<GameObject>> objects, void (Component::*call)()) {
    std::erase_if(objects, [this](const Ref<GameObject>& o) { return !o || !InModalLayer(*o); });
    // Each handle is tested again right before its call, since an earlier call may have destroyed
    // the object.
    for (const Ref<GameObject>& o : objects)
      if (o) CallComponents(*o, [&](Component& c) { (c.*call)(); });
  };
  const std::vector<Touch> touches = touches_;  // the calls may not change the snapshot, but be safe
  for (const Touch& t : touches) {
    if (IsOver(t.phase)) {
      callAll(TakeTouchTargets(t.fingerId), &Component::OnTouchUp);
    } else if (t.phase == TouchPhase::Began) {
      TakeTouchTargets(t.fingerId);  // a finger that began again without ending
      std::vector<Ref<GameObject>> targets = ObjectsAt(t.position);
      // With no entry stored, the later lift of this finger calls nothing.
      if (targets.empty()) continue;
      touchTargets_.emplace_back(t.fingerId, targets);
      callAll(targets, &Component::OnTouchDown);
    }
  }
  // The list is emptied before the calls, so one press gives its objects at most one OnMouseUp.
  if (mouseUp_[0]) callAll(std::exchange(mouseTargets_, {}), &Component::OnMouseUp);
  if (mouseDown_[0]) {
    mouseTargets_ = ObjectsAt(mousePosition_);
    callAll(mouseTargets_, &Component::OnMouseDown);
  }
}

bool InputSystem::modalLayerUp() const {
  const GameObject* root = modal_.get();
  return root && root->activeInHierarchy();
}

bool InputSystem::InModalLayer(const GameObject& object) const {
  if (!modalLayerUp()) return true;
  // The walk starts at the object itself, so the layer's root counts as inside.
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (&t->gameObject() == modal_.get()) return true;
  return false;
}

std::vector<Ref<GameObject>> InputSystem::TakeTouchTargets(int finger) {
  auto it = std::find_if(touchTargets_.begin(), touchTargets_.end(), [&](const auto& t) { return t.first == finger; });
  if (it == touchTargets_.end()) return {};
  // Moved out before the erase, which destroys the entry.
  std::vector<Ref<GameObject>> targets = std::move(it->second);
  touchTargets_.erase(it);
  return targets;
}

std::vector<Ref<GameObject>> InputSystem::ObjectsAt(Vector2 screenPixels) {
  PhysicsWorld* physics = engine_.FindSystem<PhysicsWorld>();
  if (!physics) return {};
  std::vector<Collider2D*> hits = physics->OverlapPointAll(ScreenToWorld(screenPixels));
  std::vector<GameObject*> hitObjects;
  for (Collider2D* c : hits)
    if (InModalLayer(c->gameObject()) &&
        std::find(hitObjects.begin(), hitObjects.end(), &c->gameObject()) == hitObjects.end())
      hitObjects.push_back(&c->gameObject());
  if (hitObjects.size() <= 1) return {hitObjects.begin(), hitObjects.end()};
  // Several objects: put them in tree order, which the world's component list follows.
  std::vector<Ref<GameObject>> ordered;
  // An object appears here once per component, so it is struck off at its first match. Hits B, A,
  // B with A earlier in the tree become B, A above and leave here as A, B.
  for (Component* c : engine_.world().LiveComponents()) {
    GameObject* o = &c->gameObject();
    auto it = std::find(hitObjects.begin(), hitObjects.end(), o);
    if (it == hitObjects.end()) continue;
    ordered.emplace_back(o);
    hitObjects.erase(it);
    if (hitObjects.empty()) break;
  }
  return ordered;
}

}  // namespace snail
