// Holds the mesh of its object, which the object's MeshRenderer draws.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace snail {

// Its copies (Instantiate) get their own copy of the mesh.
class MeshFilter final : public Cloneable<MeshFilter> {
 public:
  Mesh& mesh() { return mesh_; }
  const Mesh& mesh() const { return mesh_; }

 private:
  Mesh mesh_;
};

}  // namespace snail
