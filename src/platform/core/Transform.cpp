// An object's place in the tree.
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace snail {

// Keeps a tree of local placements and derives world values by walking up the parents. The world
// matrix is cached: computing it first computes the parent's, and the setters drop it through
// Moved, so a known matrix implies known ones all the way up. SetParent relinks both sides and
// then tells the World.
const Matrix4x4& Transform::localToWorldMatrix() const {
  if (!worldKnown_) {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localEuler_, localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldKnown_ = true;
  }
  return world_;
}

void Transform::Moved() {
  if (!worldKnown_) return;
  worldKnown_ = false;
  for (Transform* child : children_) child->Moved();
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 world) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Vector3 Transform::eulerAngles() const { return parent_ ? parent_->eulerAngles() + localEuler_ : localEuler_; }

// Inverse of the sum in eulerAngles: a world angle of 45 under a parent at 30 stores 15.
void Transform::SetEulerAngles(Vector3 world) { SetLocalEulerAngles(parent_ ? world - parent_->eulerAngles() : world); }

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformDirection(Vector3 local) const {
  return Matrix4x4::Rotation(eulerAngles()).MultiplyVector(local);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Refusing itself and its own descendants keeps the tree free of cycles, which would make the
  // recursive walks endless.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // The world values must be read before relinking, while the old parent still defines them.
  Vector3 worldPos = position();
  Vector3 worldEuler = eulerAngles();
  Vector3 worldScale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  Moved();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetEulerAngles(worldEuler);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
    // World scale 2 under a parent scale of 4 stores 0.5; a parent scale of 0 has no inverse, so
    // the world value is stored unchanged.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }
  // Comes last because the World may make lifecycle calls here, and these must see the final
  // placement.
  owner_->world().OnHierarchyChanged(*owner_);
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* child : children_)
    if (child->gameObject().name() == name) return child;
  return nullptr;
}

Transform& Transform::root() { return parent_ ? parent_->root() : *this; }

bool Transform::IsChildOf(const Transform& ancestor) const {
  // Starts at this object itself, so an object counts as its own child.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

}  // namespace snail
