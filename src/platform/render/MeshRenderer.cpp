// Materials and the mesh a MeshRenderer draws.
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"

namespace snail {

// Picks a sub-mesh's material and finds the mesh to draw. With two materials, sub-mesh 5 gets
// index 1.
const Material* MeshRenderer::MaterialFor(int subMesh) const {
  if (materials_.empty() || subMesh < 0) return nullptr;
  std::size_t i = static_cast<std::size_t>(subMesh);
  return &materials_[i < materials_.size() ? i : materials_.size() - 1];
}

MeshFilter* MeshRenderer::meshFilter() const {
  // A failed lookup is not kept, so the next call searches again.
  if (!filter_) filter_ = gameObject().GetComponent<MeshFilter>();
  return filter_.get();
}

}  // namespace snail
