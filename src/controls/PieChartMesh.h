// Builds the colour wheel's flat pie as one mesh: a disc of thin slices around a centre, one
// sub-mesh per value, each value owning a whole number of slices in proportion to its share.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Vector.h"
#include "platform/render/Material.h"

namespace snail {

class MeshRenderer;

class PieChartMesh : public Behaviour<PieChartMesh> {
 public:
  // The pie is always drawn with these, whatever Init is given.
  static constexpr std::int32_t kSlices = 100;
  static constexpr float kRotationAngle = 90;
  static constexpr float kRadius = 0.3f;

  std::vector<float> mData;
  bool hasData = false;  // mData has been given (an empty array counts as given)
  std::vector<float> AngleList;
  std::int32_t mSlices = kSlices;
  // Degrees, counter-clockwise from the object's local +x: where the first slice begins.
  float mRotationAngle = kRotationAngle;
  // Local units.
  float mRadius = kRadius;
  // Offered through Materials; the drawing uses the renderer's own materials from the layout.
  std::vector<Material> mMaterials;
  std::vector<Vector3> mVertices;
  std::vector<Vector3> mNormals;
  std::vector<Vector2> mUvs;
  std::vector<std::int32_t> mTriangles;
  Vector3 mNormal{0, 0, -1};
  Ref<MeshRenderer> mMeshRenderer;

  void Init(const std::vector<float>& data, int slices, float rotatioAngle, float radius,
            std::vector<Material> materials);
  void Init(const std::vector<float>& data);
  void Draw(const std::vector<float>& data);
  // Rebuilds the mesh of the object's mesh holder from mData; bad data is logged and leaves the
  // previous mesh on screen.
  void Draw();

  // The slices each value gets out of `slices`, the remainder going to the first largest; or the
  // log line that says why there is no pie.
  // More slices than any pie needs; a larger count set through SetSlices is refused like 0.
  static constexpr std::int32_t kMaxSlices = 1 << 16;
  struct SliceCounts {
    std::vector<std::int32_t> counts;
    std::optional<std::string_view> error;
  };
  static SliceCounts CountSlices(const std::vector<float>* data, std::int32_t slices);

  const std::vector<float>& Data() const { return mData; }
  std::int32_t Slices() const { return mSlices; }
  void SetSlices(std::int32_t slices) { mSlices = slices; }
  float RotationAngle() const { return mRotationAngle; }
  void SetRotationAngle(float degrees) { mRotationAngle = degrees; }
  float Radius() const { return mRadius; }
  void SetRadius(float radius) { mRadius = radius; }
  const std::vector<Material>& Materials() const { return mMaterials; }
  void SetMaterials(std::vector<Material> materials) { mMaterials = std::move(materials); }
};

}  // namespace snail
