// The base of every game component: lifecycle calls, events, routines and look-ups.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace snail {

class Collider2D;
class GameObject;
class Transform;

// Maps the objects and components of a template to their fresh copies during Instantiate, so a
// component can point its references into its own copy instead of the template.
class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { map_[original] = copy; }
  template <class T>
  T* Find(const T* original) const {
    auto it = map_.find(static_cast<const Object*>(original));
    return it == map_.end() ? nullptr : static_cast<T*>(it->second);
  }
  // Points the handle at the copy when its target was part of the copied tree.
  template <class T>
  void Remap(Ref<T>& ref) const {
    if (T* copy = Find(ref.get())) ref = copy;
  }
  template <class T>
  void Remap(T*& ptr) const {
    if (T* copy = Find(ptr)) ptr = copy;
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

// The three per-frame passes, as bits.
enum FramePass : unsigned {
  kFixedUpdatePass = 1,
  kUpdatePass = 2,
  kLateUpdatePass = 4,
  kAllFramePasses = 7,
};

// Calls, in the order the engine makes them (see World and Engine::Tick):
//   Awake      once, when the object is first live (active in the tree): for a screen, every Awake
//              runs (depth-first, pre-order, components in order of adding) before any Start;
//              also for a disabled component.
//   OnEnable   after Awake and whenever the component becomes enabled on a live object.
//   Start      once, before the first FixedUpdate or Update, while enabled.
//   FixedUpdate every physics step; Update and LateUpdate every frame (enabled and live only).
//   OnDisable  when disabled, when its object stops being live, and before OnDestroy.
//   OnDestroy  when the object or component is destroyed (at the end of the frame of Destroy).
// A disabled component's routines keep running; deactivating its object ends them.
class Component : public Object {
 public:
  Component() = default;
  // A copy carries the field values but belongs to no object and has run no lifecycle call.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const std::string& name() const;
  bool CompareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the tree.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Runs the routine at once up to its first wait. It ends by itself, by StopCoroutine, or when
  // this component is destroyed or its object deactivated. On an inactive object it is not started.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle routine);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // A touch or a mouse click going down or up on this object's collider.
  virtual void OnTouchDown() {}
  virtual void OnTouchUp() {}
  virtual void OnMouseDown() {}
  virtual void OnMouseUp() {}
  // Another collider began or stopped overlapping a trigger collider of this object (or this
  // object's collider entered a trigger).
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

  // Whether Instantiate may copy it (a Cloneable type), and the copy, with the same field values.
  virtual bool cloneable() const { return false; }
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // The per-frame passes (FramePass bits) whose call this type has its own version of; the world
  // walks a pass only over the components that take part in it.
  virtual unsigned FramePasses() const { return kAllFramePasses; }

 private:
  friend class World;
  friend class GameObject;
  // Called on each copy once the whole tree has been copied (see Cloneable::OnCloned).
  virtual void Cloned(const CloneMap& /*map*/) {}

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool on_ = false;  // OnEnable has run and OnDisable has not yet
  bool destroyQueued_ = false;
};

namespace detail {
using PlainStep = void (Component::*)();
// True when T keeps Component's empty step. A step T overrides, or hides from us, counts as its own.
template <class T>
concept KeepsFixedUpdate = std::is_same_v<decltype(&T::FixedUpdate), PlainStep>;
template <class T>
concept KeepsUpdate = std::is_same_v<decltype(&T::Update), PlainStep>;
template <class T>
concept KeepsLateUpdate = std::is_same_v<decltype(&T::LateUpdate), PlainStep>;
}  // namespace detail

// Gives a component the frame passes it takes part in: `class Snail : public Behaviour<Snail> { ... };`
template <class Derived, class Base = Component>
class Behaviour : public Base {
 public:
  using Base::Base;
  unsigned FramePasses() const override {
    // A class made from Derived may add steps of its own that Derived cannot see: every pass.
    if (typeid(*this) != typeid(Derived)) return kAllFramePasses;
    return (detail::KeepsFixedUpdate<Derived> ? 0u : kFixedUpdatePass) |
           (detail::KeepsUpdate<Derived> ? 0u : kUpdatePass) |
           (detail::KeepsLateUpdate<Derived> ? 0u : kLateUpdatePass);
  }
};

// A component that may sit on a template, and so be copied by Instantiate, says so in its type:
// `class Sprite : public Cloneable<Sprite, Drawable> { ... };`. Its copy is made by its copy
// constructor; a copy that refers to objects or components of the same template points them into
// its own tree in an OnCloned of its own:
//   void OnCloned(const CloneMap& map) { map.Remap(MyClip); }
// Instantiate refuses a tree holding any other component.
template <class Derived, class Base = Component>
class Cloneable : public Behaviour<Derived, Base> {
 public:
  using Behaviour<Derived, Base>::Behaviour;
  bool cloneable() const final { return true; }
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  // Nothing to point into the copy; a type with references of its own hides this.
  void OnCloned(const CloneMap& /*map*/) {}

 private:
  void Cloned(const CloneMap& map) override { static_cast<Derived&>(*this).OnCloned(map); }
};

}  // namespace snail

#include "platform/core/GameObject.h"
