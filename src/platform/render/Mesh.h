// A mesh built in code: vertices, normals, texture coordinates and triangles in sub-meshes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Vector.h"

namespace snail {

// Positions are in the object's local units (a flat mesh lies in its x-y plane and is seen from
// −z, as the camera looks along +z). Triangles are triples of vertex indices; sub-mesh i is drawn
// with material i of the object's MeshRenderer. A malformed triangle list is logged and ignored.
class Mesh {
 public:
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // Removes vertices, normals, texture coordinates and triangles; one empty sub-mesh remains.
  void Clear();

  const std::vector<Vector3>& vertices() const { return vertices_; }
  void SetVertices(std::vector<Vector3> vertices);
  // One per vertex, or none.
  const std::vector<Vector3>& normals() const { return normals_; }
  void SetNormals(std::vector<Vector3> normals);
  // One per vertex, or none; not limited to 0 … 1.
  const std::vector<Vector2>& uv() const { return uv_; }
  void SetUVs(std::vector<Vector2> uv);

  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  // Keeps the first `count` sub-meshes' triangles and adds empty ones; at least one remains.
  void SetSubMeshCount(int count);
  // The triangle list of one sub-mesh (empty for an index out of range).
  const std::vector<int>& triangles(int subMesh) const;
  // Sets one sub-mesh's triangles. Refused with a log line when the sub-mesh does not exist, the
  // count is not a multiple of 3 or an index is not a vertex.
  bool SetTriangles(std::vector<int> triangles, int subMesh);

  // Grows on every change, so a renderer knows when to upload the mesh again.
  std::uint64_t revision() const { return revision_; }

 private:
  std::string name_;
  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  std::vector<std::vector<int>> subMeshes_{1};
  std::uint64_t revision_ = 0;
};

}  // namespace snail
