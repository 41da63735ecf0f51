// Draws the mesh of its object's MeshFilter, sub-mesh i in material i.
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"

namespace snail {

// Sub-meshes without a material of their own are drawn in the last material; with no materials
// at all nothing is drawn.
class MeshRenderer final : public Cloneable<MeshRenderer, Drawable> {
 public:
  MeshRenderer() : Cloneable(DrawableKind::Mesh) {}
  explicit MeshRenderer(std::vector<Material> materials) : MeshRenderer() { materials_ = std::move(materials); }

  const std::vector<Material>& materials() const { return materials_; }
  void SetMaterials(std::vector<Material> materials) { materials_ = std::move(materials); }
  // The material sub-mesh `subMesh` is drawn in, or null when there is none.
  const Material* MaterialFor(int subMesh) const;

  // The MeshFilter on the same object, looked up once and kept; null when there is none.
  MeshFilter* meshFilter() const;

  void OnCloned(const CloneMap& map) { map.Remap(filter_); }

 private:
  std::vector<Material> materials_;
  mutable Ref<MeshFilter> filter_;
};

}  // namespace snail
