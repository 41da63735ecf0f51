// Cuts a draw list down to a sector around a centre: the radial fill of interface images.
#include "platform/render/draw/SectorClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace snail {

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

Rgba8 Mix(Rgba8 a, Rgba8 b, float t) {
  auto m = [t](std::uint8_t x, std::uint8_t y) {
    return static_cast<std::uint8_t>(
        std::lround(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t));
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

DrawVertex Lerp(const DrawVertex& a, const DrawVertex& b, float t) {
  DrawVertex v;
  v.position = a.position + (b.position - a.position) * t;
  v.extrude = a.extrude + (b.extrude - a.extrude) * t;
  v.uv = a.uv + (b.uv - a.uv) * t;
  v.color = Mix(a.color, b.color, t);
  v.edge = a.edge;
  return v;
}

// Keeps the part of a convex polygon on the left of the line through `origin` along `dir`.
void ClipLeft(std::vector<DrawVertex>& poly, Vector2 origin, Vector2 dir) {
  std::vector<DrawVertex> out;
  auto side = [&](const DrawVertex& v) {
    Vector2 d = v.position - origin;
    return dir.x * d.y - dir.y * d.x;
  };
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const DrawVertex& a = poly[i];
    const DrawVertex& b = poly[(i + 1) % poly.size()];
    float sa = side(a), sb = side(b);
    if (sa >= 0) out.push_back(a);
    if ((sa >= 0) != (sb >= 0)) out.push_back(Lerp(a, b, sa / (sa - sb)));
  }
  poly.swap(out);
}
}  // namespace

void ClipToSector(const DrawList& in, Vector2 center, float startDegrees, float endDegrees, DrawList& out) {
  float span = endDegrees - startDegrees;
  if (span <= 0) return;
  if (span >= 360) {
    DrawList copy = in;
    copy.textRuns.clear();
    out.Append(copy);
    return;
  }
  // Pieces of at most 90 degrees are convex wedges: clip each triangle against both of a wedge's sides.
  int pieces = static_cast<int>(std::ceil(span / 90.0f));
  for (const DrawBatch& batch : in.batches) {
    for (std::uint32_t i = batch.firstIndex; i + 2 < batch.firstIndex + batch.indexCount; i += 3) {
      for (int p = 0; p < pieces; ++p) {
        float a0 = (startDegrees + span * static_cast<float>(p) / static_cast<float>(pieces)) * kDeg;
        float a1 = (startDegrees + span * static_cast<float>(p + 1) / static_cast<float>(pieces)) * kDeg;
        std::vector<DrawVertex> poly{in.vertices[in.indices[i]], in.vertices[in.indices[i + 1]],
                                     in.vertices[in.indices[i + 2]]};
        ClipLeft(poly, center, {std::cos(a0), std::sin(a0)});
        if (poly.size() >= 3) ClipLeft(poly, center, {-std::cos(a1), -std::sin(a1)});
        if (poly.size() < 3) continue;
        auto base = static_cast<std::uint32_t>(out.vertices.size());
        for (const DrawVertex& v : poly) out.vertices.push_back(v);
        for (std::uint32_t k = 1; k + 1 < poly.size(); ++k)
          out.AddTriangle(base, base + k, base + k + 1, batch.texture);
      }
    }
  }
}

}  // namespace snail
