// Owns the objects of the running screen and the surviving ones, and makes their lifecycle calls.
#include "platform/core/World.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/core/Routine.h"

namespace snail {

// Owns the objects in the flat list objects_, while roots_ and the transforms give the tree its
// shape and its call order. Changes to the tree or to active flags go through Refresh, which works
// out what became active and makes the wake or sleep calls; inside a build the waking waits for
// the outermost EndBuild. Frame passes walk lists cached by Order. Destroy only marks and queues,
// and FlushDestroyed makes the last calls and frees the memory, so it must not run while a pass is
// walking components.
World::~World() { DestroyAll(); }

// A component queued for destruction (itself or with its object) gets no more calls: a copy of a
// single-instance object that destroys itself at creation must not act in its last frame.
bool World::Live(const Component& c) { return !c.destroyQueued_ && c.owner_ && c.owner_->activeInHierarchy_; }

GameObject& World::Adopt(std::unique_ptr<GameObject> object, Transform* parent) {
  GameObject& added = *object;
  objects_.push_back(std::move(object));
  // Every new object starts as a root, so without a parent nothing more is needed; with one,
  // SetParent leads to OnHierarchyChanged, which takes it off the list.
  roots_.push_back(&added);
  if (parent) added.transform_.SetParent(parent, false);  // removes it from roots_ again
  TreeChanged();
  return added;
}

GameObject& World::Create(std::string name, Transform* parent) {
  GameObject& object = Adopt(std::make_unique<GameObject>(*this, std::move(name)), parent);
  // With a parent, SetParent has already refreshed the object; a root has had no refresh yet and
  // gets its active state here.
  Refresh(object);
  return object;
}

GameObject& World::CreateTemplate(std::string name, Transform* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  // template_ marks the top of a template for good, while inTemplate_ is recomputed by Refresh and
  // passes down to children. Both are set before adoption, so the object is never active, not even
  // briefly.
  object->template_ = true;
  object->inTemplate_ = true;
  object->activeInHierarchy_ = false;
  return Adopt(std::move(object), parent);
}

// Only a template made to be copied is: a live object's copy would start from its present state
// with references the copy cannot follow, and a component that is not Cloneable has no copy.
void World::CheckCopiable(const GameObject& original) {
  const auto refuse = [&](const std::string& why) {
    Log::Error("Instantiate: cannot copy \"" + original.name_ + "\": " + why);
    throw std::invalid_argument("Instantiate: " + why);
  };
  if (!original.template_) refuse("it is not a template (made by CreateTemplate)");
  std::vector<const GameObject*> pending{&original};
  while (!pending.empty()) {
    const GameObject& o = *pending.back();
    pending.pop_back();
    for (const auto& c : o.components_) {
      const Component& component = *c;
      if (!component.cloneable())
        refuse(std::string("a component of \"") + o.name_ + "\" is not Cloneable: " + typeid(component).name());
    }
    for (const Transform* child : o.transform_.children()) pending.push_back(&child->gameObject());
  }
}

GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
  CheckCopiable(original);
  // Copy the tree with Awake held back until every component has its final values.
  BeginBuild();
  CloneMap map;
  std::vector<Component*> copies;
  std::function<GameObject&(const GameObject&, Transform*)> copyTree = [&](const GameObject& from,
                                                                           Transform* to) -> GameObject& {
    auto object = std::make_unique<GameObject>(*this, from.name_);
    object->tag_ = from.tag_;
    object->activeSelf_ = from.activeSelf_;
    object->transform_.SetLocalPosition(from.transform_.localPosition());
    object->transform_.SetLocalEulerAngles(from.transform_.localEulerAngles());
    object->transform_.SetLocalScale(from.transform_.localScale());
    map.Add(&from, object.get());
    GameObject& made = Adopt(std::move(object), to);
    for (const auto& c : from.components_) {
      std::unique_ptr<Component> copy = c->Clone();
      map.Add(c.get(), copy.get());
      copies.push_back(copy.get());
      Attach(made, std::move(copy));
    }
    for (Transform* child : from.transform_.children()) copyTree(child->gameObject(), &made.transform_);
    return made;
  };
  GameObject& root = copyTree(original, parent);
  for (Component* c : copies) c->Cloned(map);
  Refresh(root);
  EndBuild();
  return root;
}

GameObject& World::Instantiate(const GameObject& original, Vector3 position, Vector3 eulerAngles, Transform* parent) {
  // This outer build keeps the inner Instantiate's EndBuild from waking anything, so Awake already
  // sees the given position and angles. Called outside a build, the nesting depth goes 1, 2, 1, 0,
  // and the wake happens at 0.
  BeginBuild();
  GameObject& root = Instantiate(original, parent);
  root.transform_.SetPosition(position);
  root.transform_.SetEulerAngles(eulerAngles);
  EndBuild();
  return root;
}

void World::Destroy(GameObject& object) {
  if (object.destroyQueued_) return;
  // Only the top object is queued, since DestroyNow takes the tree below it along. The marks on
  // the whole tree silence its components at once and turn a later Destroy of a child into a
  // no-op.
  destroyQueue_.emplace_back(&object);
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  for (GameObject* o : tree) {
    o->destroyQueued_ = true;
    for (const auto& c : o->components_) c->destroyQueued_ = true;
  }
}

void World::Destroy(Component& component) {
  if (component.destroyQueued_) return;
  component.destroyQueued_ = true;
  componentDestroyQueue_.emplace_back(&component);
}

void World::DontDestroyOnLoad(GameObject& object) {
  // Marks from the root down, because a screen change looks only at the roots when it decides what
  // to keep.
  GameObject& root = object.transform_.root().gameObject();
  std::vector<GameObject*> tree;
  CollectTree(root, tree);
  for (GameObject* o : tree) o->survives_ = true;
}

GameObject* World::Find(std::string_view name) {
  std::vector<GameObject*> all;
  for (GameObject* r : roots_) CollectTree(*r, all);
  for (GameObject* o : all)
    if (o->activeInHierarchy_ && o->name_ == name) return o;
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> all, found;
  for (GameObject* r : roots_) CollectTree(*r, all);
  for (GameObject* o : all)
    if (o->activeInHierarchy_ && o->tag_ == tag) found.push_back(o);
  return found;
}

void World::CollectTree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform_.children()) CollectTree(child->gameObject(), out);
}

// Rebuilds the cached lists if the tree has changed, parents before children and roots in list
// order. The returned reference is to a list that the next rebuild clears, so code that makes
// lifecycle calls must first copy what it needs.
const std::vector<Component*>& World::Order(bool includeInactive) {
  if (orderDirty_) {
    order_.clear();
    orderAll_.clear();
    for (auto& list : passOrder_) list.clear();
    std::vector<GameObject*> all;
    for (GameObject* r : roots_) CollectTree(*r, all);
    for (GameObject* o : all) {
      if (o->inTemplate_) continue;
      for (const auto& c : o->components_) {
        orderAll_.push_back(c.get());
        if (!o->activeInHierarchy_) continue;
        order_.push_back(c.get());
        const unsigned passes = c->FramePasses();
        // Bit i of FramePasses puts the component in list i: a value of 5 (bits 0 and 2) puts it
        // in lists 0 and 2.
        for (std::size_t i = 0; i < passOrder_.size(); ++i)
          if (passes & (1u << i)) passOrder_[i].push_back(c.get());
      }
    }
    orderDirty_ = false;
  }
  return includeInactive ? orderAll_ : order_;
}

// --- lifecycle -------------------------------------------------------------------------------

void World::Wake(Component& c) {
  // Awake (once), then OnEnable if enabled; the calls may change the tree, so re-check each time.
  if (!Live(c)) return;
  if (!c.awoken_) {
    // Set before the call, so that if Awake leads back to Wake for this component it does not run
    // a second time.
    c.awoken_ = true;
    pendingStarts_.emplace_back(&c);
    c.Awake();
  }
  // Checked afresh because Awake may have disabled, deactivated or destroyed the component; on_
  // prevents a second OnEnable without an OnDisable between.
  if (Live(c) && c.enabled_ && !c.on_ && c.awoken_) {
    c.on_ = true;
    c.OnEnable();
  }
}

void World::TurnOff(Component& c) {
  if (c.on_) {
    // on_ is true only after OnEnable was due, so OnDisable is skipped for components that were
    // never switched on.
    c.on_ = false;
    c.OnDisable();
  }
}

void World::Refresh(GameObject& root) {
  std::vector<GameObject*> tree;
  CollectTree(root, tree);
  std::vector<Ref<GameObject>> woke, slept;
  // The list has parents before children, so a parent's flags are already final when its child
  // reads them: a child with activeSelf_ true under a parent just switched off becomes inactive
  // too.
  for (GameObject* o : tree) {
    const GameObject* parent = o->transform_.parent() ? &o->transform_.parent()->gameObject() : nullptr;
    const bool inTemplate = o->template_ || (parent && parent->inTemplate_);
    const bool active = !inTemplate && o->activeSelf_ && (!parent || parent->activeInHierarchy_);
    o->inTemplate_ = inTemplate;
    if (active != o->activeInHierarchy_) {
      o->activeInHierarchy_ = active;
      (active ? woke : slept).emplace_back(o);
      TreeChanged();
    }
  }
  // Works through Refs because a call may destroy objects or components further down the lists.
  // All flags are settled by now, so the calls see a consistent tree.
  for (auto& ref : slept) {
    if (!ref) continue;
    std::vector<Ref<Component>> comps;
    for (const auto& c : ref->components_) comps.emplace_back(c.get());
    for (auto& c : comps) {
      if (!c) continue;
      TurnOff(*c);
      // Also reached for disabled components, for which TurnOff does nothing but which may still
      // have routines running.
      routines_.StopAllOwnedBy(c.get());
    }
  }
  if (building_ > 0) return;  // EndBuild wakes everything
  for (auto& ref : woke) {
    if (!ref) continue;
    std::vector<Ref<Component>> comps;
    for (const auto& c : ref->components_) comps.emplace_back(c.get());
    for (auto& c : comps)
      if (c) Wake(*c);
  }
}

void World::EndBuild() {
  if (--building_ > 0) return;
  // Only what still needs a call: the rest of the screen is awake already.
  std::vector<Ref<Component>> comps;
  // Copied to Refs because waking can change the tree and rebuild the order. An Awake that
  // instantiates something ends a build of its own, which may wake later entries first; the flags
  // in Wake keep this loop from repeating their calls.
  for (Component* c : Order(false))
    if (!c->awoken_ || (c->enabled_ && !c->on_)) comps.emplace_back(c);
  for (auto& c : comps)
    if (c && !c->destroyQueued_) Wake(*c);
}

void World::OnHierarchyChanged(GameObject& object) {
  // A root that got a parent leaves the root list; one that lost its parent joins its end.
  std::erase(roots_, &object);
  // Erasing first and adding afterwards keeps an object from being listed as a root twice.
  if (!object.transform_.parent()) roots_.push_back(&object);
  TreeChanged();
  Refresh(object);
}

void World::Attach(GameObject& object, std::unique_ptr<Component> component) {
  Component& c = *component;
  // The owner must be set before Wake, since Live treats a component without one as not live.
  c.owner_ = &object;
  object.components_.push_back(std::move(component));
  TreeChanged();
  if (building_ == 0) Wake(c);
}

void World::SetActive(GameObject& object, bool active) {
  // Compares the object's own flag, not its effective state: switching on a child of an inactive
  // parent is recorded here but wakes nothing until the parent becomes active.
  if (object.activeSelf_ == active) return;
  object.activeSelf_ = active;
  Refresh(object);
}

void World::SetEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  // For a component that is not awake or not active the flag alone is enough; Wake reads it when
  // its turn comes.
  if (!c.awoken_ || !Live(c)) return;
  if (enabled)
    Wake(c);
  else
    TurnOff(c);
}

void World::RunPendingStarts() {
  // Most frames have nothing to start; only then is the tree walked, so Starts keep tree order.
  std::erase_if(pendingStarts_, [](const Ref<Component>& c) { return !c || c->started_; });
  // A disabled or inactive component stays in pendingStarts_ until it can start, so a non-empty
  // list alone does not justify the walk.
  if (std::none_of(pendingStarts_.begin(), pendingStarts_.end(),
                   [](const Ref<Component>& c) { return c->enabled_ && Live(*c); }))
    return;
  // The list is fixed before the first Start, so components that wake during these calls wait for
  // the next run.
  std::vector<Ref<Component>> comps;
  for (Component* c : Order(false))
    if (!c->started_ && c->awoken_) comps.emplace_back(c);
  for (auto& c : comps) {
    if (!c || c->started_ || !c->enabled_ || !Live(*c)) continue;
    c->started_ = true;
    c->Start();
  }
}

void World::CallRunning(void (Component::*call)(), FramePass pass) {
  // Walks a copy of the pass's list: the calls may add objects, which get their first call next
  // frame. Nothing is freed during a frame (Destroy waits for its end), so the pointers stay valid.
  // The copy reuses one buffer; passes never nest.
  Order(false);
  // Turns the pass's single bit into the list index used by Order: a value of 4 has two trailing
  // zeros and selects list 2.
  passBuffer_ = passOrder_[static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(pass)))];
  for (Component* c : passBuffer_)
    if (c->started_ && c->enabled_ && Live(*c)) (c->*call)();
}

void World::FixedUpdateAll() { CallRunning(&Component::FixedUpdate, kFixedUpdatePass); }
void World::UpdateAll() { CallRunning(&Component::Update, kUpdatePass); }
void World::LateUpdateAll() { CallRunning(&Component::LateUpdate, kLateUpdatePass); }

// --- destruction -----------------------------------------------------------------------------

void World::DestroyComponentNow(Component& c) {
  // OnDisable comes before OnDestroy, and a component that never had its Awake gets no OnDestroy.
  // Routines are stopped last, which also ends any that those two calls start.
  TurnOff(c);
  if (c.awoken_) c.OnDestroy();
  routines_.StopAllOwnedBy(&c);
}

void World::DestroyNow(GameObject& object) {
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  std::vector<Ref<Component>> comps;
  for (GameObject* o : tree)
    for (const auto& c : o->components_) comps.emplace_back(c.get());
  for (auto& c : comps)
    if (c) DestroyComponentNow(*c);
  // The calls above may have destroyed part of the tree already; collect what is left.
  if (!Ref<GameObject>(&object)) return;
  // Collected again because the calls may have added or removed objects below this one, leaving
  // the first list out of date.
  tree.clear();
  CollectTree(object, tree);
  // The links from the parent and the root list must go before the memory does, or later walks
  // would follow dead pointers.
  if (Transform* parent = object.transform_.parent()) std::erase(parent->children_, &object.transform_);
  std::erase(roots_, &object);
  std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) {
    return std::find(tree.begin(), tree.end(), o.get()) != tree.end();
  });
  TreeChanged();
}

void World::FlushDestroyed() {
  // OnDestroy may queue more; go on until both queues are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    // The queue is moved out before the loop, so a Destroy made from OnDestroy fills a fresh queue
    // for the next round instead of changing the one being walked. Components go before objects,
    // so one queued along with its object is already gone when the object's turn comes and gets a
    // single OnDestroy.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& ref : components) {
      if (!ref) continue;
      Component& c = *ref;
      DestroyComponentNow(c);
      // The component's own OnDisable or OnDestroy may have led to its removal, so c is touched
      // again only if it still exists.
      if (!ref) continue;
      auto& list = c.owner_->components_;
      std::erase_if(list, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
      TreeChanged();
    }
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& ref : objects)
      if (ref) DestroyNow(*ref);
  }
}

void World::DestroyScreenObjects() {
  // Copied first, because DestroyNow removes entries from roots_.
  std::vector<Ref<GameObject>> doomed;
  for (GameObject* r : roots_)
    if (!r->survives_) doomed.emplace_back(r);
  for (auto& ref : doomed)
    if (ref) DestroyNow(*ref);
  destroyQueue_.clear();
  FlushDestroyed();
}

void World::DestroyAll() {
  FlushDestroyed();
  // Unlike a screen change this takes the surviving objects too.
  std::vector<Ref<GameObject>> all(roots_.begin(), roots_.end());
  for (auto& ref : all)
    if (ref) DestroyNow(*ref);
  // Frees whatever the teardown calls created in the meantime, without further lifecycle calls.
  objects_.clear();
  roots_.clear();
}

}  // namespace snail
