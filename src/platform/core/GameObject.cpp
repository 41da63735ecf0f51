// An object of the tree.
#include "platform/core/GameObject.h"

#include "platform/core/World.h"

namespace snail {

// Builds the object, handing itself to its transform, and passes activation and attachment on to
// the World it was made with.
GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) { world_->SetActive(*this, active); }

void GameObject::Attach(std::unique_ptr<Component> component) { world_->Attach(*this, std::move(component)); }

}  // namespace snail
