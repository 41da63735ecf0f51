// The base of every game component.
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace snail {

// Answers for a component through the object that owns it and passes its routines to the current
// engine. Name, tag and transform need an owner; enabling and starting a routine also handle
// having none.
Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  // Without an owner only the flag is stored; with one, the world makes the change.
  if (owner_)
    owner_->world().SetEnabled(*this, enabled);
  else
    enabled_ = enabled;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyQueued_ && owner_ && owner_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!owner_ || !owner_->activeInHierarchy()) {
    Log::Error("A routine was not started because the object \"" + (owner_ ? owner_->name() : std::string()) +
               "\" is inactive");
    return {};
  }
  return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle routine) {
  // An empty handle, as a refused start returns, is ignored here.
  if (routine) Engine::Current().routines().Stop(routine.id());
}

void Component::StopAllCoroutines() { Engine::Current().routines().StopAllOwnedBy(this); }

}  // namespace snail
