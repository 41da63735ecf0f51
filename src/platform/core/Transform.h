// An object's place in the tree: local position, rotation and scale, its parent and its children.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Matrix4x4.h"
#include "platform/core/Vector.h"

namespace snail {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  // World units, relative to the parent.
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Moved();
  }
  // Degrees about x, y and z, relative to the parent.
  Vector3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 e) {
    localEuler_ = e;
    Moved();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    Moved();
  }

  // World position.
  Vector3 position() const;
  void SetPosition(Vector3 world);
  // World rotation as the sum of the chain's angles (exact for rotations about z alone, the 2D case).
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 world);
  // World scale as the product of the chain's scales (ignores skew from rotated parents).
  Vector3 lossyScale() const;

  // Turns by the given degrees about the local axes.
  void Rotate(Vector3 eulerDegrees) { SetLocalEulerAngles(localEuler_ + eulerDegrees); }
  void Translate(Vector3 worldOffset) { SetPosition(position() + worldOffset); }

  // Kept until this object or one above it moves: most objects stand still while others ask.
  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().AffineInverse(); }
  Vector3 TransformPoint(Vector3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
  Vector3 InverseTransformPoint(Vector3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }
  Vector3 TransformDirection(Vector3 local) const;

  Transform* parent() const { return parent_; }
  // Re-parents; with worldPositionStays the object keeps its world position, rotation and scale.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<std::size_t>(index)); }
  // The first direct child with this name, or null.
  Transform* Find(std::string_view name) const;
  Transform& root();
  bool IsChildOf(const Transform& ancestor) const;

 private:
  friend class World;

  // Forgets the world matrix of this object and everything below it. An object whose matrix is
  // not known has none known below it, so the walk stops there.
  void Moved();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  Vector3 localEuler_{};
  Vector3 localScale_{1, 1, 1};
  mutable Matrix4x4 world_;
  mutable bool worldKnown_ = false;
};

}  // namespace snail
