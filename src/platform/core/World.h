// Owns every object of the running screen and the objects that survive screen loads, and makes
// the lifecycle calls on them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace snail {

class RoutineRunner;

class World {
 public:
  explicit World(RoutineRunner& routines) : routines_(routines) {}
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // A new, active object, as the last child of `parent` (or the last root).
  GameObject& Create(std::string name, Transform* parent = nullptr);
  // A template: never live, only copied by Instantiate. Its children are part of it.
  GameObject& CreateTemplate(std::string name, Transform* parent = nullptr);
  // A deep copy of the template `original` and its children with their components' field values,
  // placed at the world position and rotation given, as a child of `parent`. Its Awakes run inside
  // this call. Anything but a template of Cloneable components is refused (std::invalid_argument).
  GameObject& Instantiate(const GameObject& original, Vector3 position, Vector3 eulerAngles,
                          Transform* parent = nullptr);
  // The same, keeping the original's local position, rotation and scale under `parent`.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

  // Takes effect at the end of the frame, with the object's children.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Moves the object's whole tree to the set that survives screen loads.
  void DontDestroyOnLoad(GameObject& object);

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) {
    for (Component* c : Order(includeInactive))
      if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  // Live objects in tree order: roots in creation order, each depth-first.
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    for (Component* c : Order(includeInactive))
      if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
    return found;
  }
  // The first active object with this name, or null.
  GameObject* Find(std::string_view name);
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

  // The frame's passes, in the order Engine::Tick calls them.
  void RunPendingStarts();
  void FixedUpdateAll();
  void UpdateAll();
  void LateUpdateAll();
  // Destroys what Destroy queued during the frame.
  void FlushDestroyed();

  // Screen loading: every object that does not survive loads is destroyed at once. Between
  // BeginBuild and EndBuild no Awake runs; EndBuild runs them all in tree order.
  void DestroyScreenObjects();
  void DestroyAll();
  void BeginBuild() { ++building_; }
  void EndBuild();

  std::size_t objectCount() const { return objects_.size(); }
  // Counts changes of the tree (objects, components, parents, active flags), so what is derived
  // from it can be cached.
  std::uint64_t treeVersion() const { return treeVersion_; }
  // Every live component in tree order (valid until the tree changes).
  const std::vector<Component*>& LiveComponents() { return Order(false); }

  // Notifications from GameObject, Transform and Component.
  void OnHierarchyChanged(GameObject& object);
  void Attach(GameObject& object, std::unique_ptr<Component> component);
  void SetActive(GameObject& object, bool active);
  void SetEnabled(Component& component, bool enabled);

 private:
  GameObject& Adopt(std::unique_ptr<GameObject> object, Transform* parent);
  const std::vector<Component*>& Order(bool includeInactive);
  void CollectTree(GameObject& root, std::vector<GameObject*>& out);
  // Throws (and logs) unless `original` is a template whose every component is Cloneable.
  static void CheckCopiable(const GameObject& original);
  // Brings the cached active flags of the tree up to date and makes the calls for what changed.
  void Refresh(GameObject& root);
  void CallRunning(void (Component::*call)(), FramePass pass);
  void TreeChanged() {
    orderDirty_ = true;
    ++treeVersion_;
  }
  void Wake(Component& component);
  void TurnOff(Component& component);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  static bool Live(const Component& c);

  RoutineRunner& routines_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // every object, in creation order
  std::vector<GameObject*> roots_;                    // the roots, in order
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<Component*> order_;
  std::vector<Component*> orderAll_;
  // Per pass (bit index of FramePass): the live components that have their own version of it.
  std::array<std::vector<Component*>, 3> passOrder_;
  std::vector<Component*> passBuffer_;  // CallRunning's copy of a pass list
  // Woken components whose Start has not run yet (disabled ones wait here until enabled).
  std::vector<Ref<Component>> pendingStarts_;
  bool orderDirty_ = true;
  std::uint64_t treeVersion_ = 0;
  int building_ = 0;
};

}  // namespace snail
