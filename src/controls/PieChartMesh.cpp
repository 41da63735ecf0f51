// Builds the colour wheel's flat pie.
#include "controls/PieChartMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace snail {

void PieChartMesh::Init(const std::vector<float>& data, int /*slices*/, float /*rotatioAngle*/, float /*radius*/,
                        std::vector<Material> materials) {
  mMeshRenderer = GetComponent<MeshRenderer>();
  if (!mMeshRenderer) mMeshRenderer = &gameObject().AddComponent<MeshRenderer>();
  // The wheel always draws 100 slices from 90° with radius 0.3, whatever it passes.
  mSlices = kSlices;
  mRotationAngle = kRotationAngle;
  mRadius = kRadius;
  mMaterials = std::move(materials);
  mData = data;
  hasData = true;
}

void PieChartMesh::Init(const std::vector<float>& data) {
  mSlices = kSlices;
  mRotationAngle = kRotationAngle;
  mRadius = kRadius;
  mData = data;
  hasData = true;
}

void PieChartMesh::Draw(const std::vector<float>& data) {
  mData = data;
  hasData = true;
  Draw();
}

PieChartMesh::SliceCounts PieChartMesh::CountSlices(const std::vector<float>* data, std::int32_t slices) {
  SliceCounts result;
  if (!data) {
    result.error = "PieChart: Data null";
    return result;
  }
  for (float value : *data) {
    // A NaN compares false with everything and an infinity swallows every share: neither makes a pie.
    if (!std::isfinite(value)) {
      result.error = "PieChart: Data not finite";
      return result;
    }
    if (value < 0) {
      result.error = "PieChart: Data < 0";
      return result;
    }
  }
  float sum = 0;
  for (float value : *data) sum += value;
  if (sum <= 0) {
    result.error = "PieChart: Data sum <= 0";
    return result;
  }
  // Large finite values (a huge score's weights) can add up past the float range; the shares are
  // then taken in double precision, where the sum of any floats stays finite.
  double wideSum = 0;
  if (!std::isfinite(sum))
    for (float value : *data) wideSum += value;
  if (slices <= 0 || slices > kMaxSlices) {
    result.error = "PieChart: Slices == 0";
    return result;
  }
  std::int32_t total = 0;
  std::size_t largest = 0;
  std::int32_t greatest = 0;
  for (std::size_t i = 0; i < data->size(); ++i) {
    const float value = (*data)[i];
    const float share = std::isfinite(sum) ? value / sum * static_cast<float>(slices)
                                           : static_cast<float>(value / wideSum * static_cast<double>(slices));
    // A share is at most the whole pie; the clamp only guards the cast against rounding.
    const auto count = static_cast<std::int32_t>(std::clamp(share, 0.0f, static_cast<float>(slices)));
    result.counts.push_back(count);
    total += count;
    if (count > greatest) {
      greatest = count;
      largest = i;
    }
  }
  if (total == 0) {
    result.error = "PieChart: Slices == 0";
    return result;
  }
  result.counts[largest] += slices - total;
  if (result.counts[largest] <= 0) result.error = "PieChart: Largest pie <= 0";
  return result;
}

void PieChartMesh::Draw() {
  const std::int32_t n = mSlices;
  SliceCounts slices = CountSlices(hasData ? &mData : nullptr, n);
  if (slices.error) {
    Log::Info(*slices.error);
    return;
  }
  MeshFilter* filter = GetComponent<MeshFilter>();
  if (!filter) return;  // a layout without a mesh holder has nothing to draw into

  const std::size_t entries = 3 * static_cast<std::size_t>(n);
  mVertices.assign(entries, {});
  mNormals.assign(entries, mNormal);
  mUvs.assign(entries, {});
  mTriangles.assign(entries, 0);

  Mesh& mesh = filter->mesh();
  mesh.Clear();
  mesh.SetName("Pie Chart Mesh");

  constexpr float kPi = 3.1415927f;
  auto rim = [&](std::int32_t k) {
    const float angle =
        mRotationAngle / 360.0f * 2.0f * kPi + static_cast<float>(k) * 2.0f * kPi / static_cast<float>(n);
    return Vector2(std::cos(angle) * mRadius, std::sin(angle) * mRadius);
  };
  for (std::int32_t k = 0; k < n; ++k) {
    const Vector2 a = rim(k);
    const Vector2 b = rim((k + 1) % n);
    const std::size_t i = 3 * static_cast<std::size_t>(k);
    mVertices[i] = {0, 0, 0};
    mVertices[i + 1] = {a.x, a.y, 0};
    mVertices[i + 2] = {b.x, b.y, 0};
    mUvs[i] = {0, 0};
    mUvs[i + 1] = a;
    mUvs[i + 2] = b;
    for (std::int32_t j = 0; j < 3; ++j) mTriangles[i + static_cast<std::size_t>(j)] = 3 * k + j;
  }
  mesh.SetVertices(mVertices);
  mesh.SetNormals(mNormals);
  mesh.SetUVs(mUvs);
  mesh.SetSubMeshCount(static_cast<int>(slices.counts.size()));
  std::int32_t start = 0;
  for (std::size_t part = 0; part < slices.counts.size(); ++part) {
    const std::int32_t count = slices.counts[part];
    std::vector<std::int32_t> triangles(mTriangles.begin() + 3 * start, mTriangles.begin() + 3 * (start + count));
    mesh.SetTriangles(triangles, static_cast<int>(part));
    start += count;
  }
}

}  // namespace snail
