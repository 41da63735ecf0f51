// Calls an event (trigger, touch, click) on every running component of one object.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace snail {

// Calls `call(component)` on each component of `object` that is enabled on an active object, in
// the order they were added. It walks a copy of the list, so the calls may add, disable or destroy
// components; it stops as soon as `goOn()` turns false (the event was overtaken by another one).
template <class Call, class GoOn>
void CallComponents(GameObject& object, Call call, GoOn goOn) {
  Ref<GameObject> target(&object);
  std::vector<Ref<Component>> components;
  for (const auto& c : object.components()) components.emplace_back(c.get());
  for (auto& ref : components) {
    if (!target || !goOn()) return;
    if (Component* c = ref.get(); c && c->isActiveAndEnabled()) call(*c);
  }
}

template <class Call>
void CallComponents(GameObject& object, Call call) {
  CallComponents(object, call, [] { return true; });
}

}  // namespace snail
