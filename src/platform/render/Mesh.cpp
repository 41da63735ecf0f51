// Mesh data and the checks on its triangle lists.
#include "platform/render/Mesh.h"

#include <string>

#include "platform/core/Log.h"

namespace snail {

// Holds vertex data and one index list per sub-mesh, and raises revision_ with each accepted
// change so that a stale copy can be noticed. Triangles are checked against the vertices present
// at that moment, so vertices must be set first.
void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  subMeshes_.assign(1, {});
  ++revision_;
}

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  ++revision_;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
  normals_ = std::move(normals);
  ++revision_;
}

void Mesh::SetUVs(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  ++revision_;
}

void Mesh::SetSubMeshCount(int count) {
  // Remaining sub-meshes keep their triangles and added ones start empty; a count below 1 is taken
  // as 1.
  subMeshes_.resize(static_cast<std::size_t>(count < 1 ? 1 : count));
  ++revision_;
}

const std::vector<int>& Mesh::triangles(int subMesh) const {
  // Static, so the returned reference stays valid after the call.
  static const std::vector<int> kNone;
  if (subMesh < 0 || subMesh >= subMeshCount()) return kNone;
  return subMeshes_[static_cast<std::size_t>(subMesh)];
}

bool Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
  const std::string what = "Mesh \"" + name_ + "\": ";
  if (subMesh < 0 || subMesh >= subMeshCount()) {
    Log::Error(what + "no sub-mesh " + std::to_string(subMesh));
    return false;
  }
  if (triangles.size() % 3 != 0) {
    Log::Error(what + "triangle list of " + std::to_string(triangles.size()) + " indices");
    return false;
  }
  // The whole list is checked before anything is stored, so a rejected one leaves the old
  // triangles and revision_ untouched. With 3 vertices, index 3 is refused.
  for (int index : triangles)
    if (index < 0 || static_cast<std::size_t>(index) >= vertices_.size()) {
      Log::Error(what + "triangle index " + std::to_string(index) + " is not a vertex");
      return false;
    }
  subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(triangles);
  ++revision_;
  return true;
}

}  // namespace snail
