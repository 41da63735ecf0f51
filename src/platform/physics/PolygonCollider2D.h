// An area bounded by one closed outline of local points (concave outlines allowed), placed by the
// offset and its object's transform.
#pragma once

#include <vector>

#include "platform/physics/Collider2D.h"

namespace snail {

class PolygonCollider2D : public Cloneable<PolygonCollider2D, Collider2D> {
 public:
  PolygonCollider2D() = default;
  // The outline in local units, in order around the area (either direction); it closes by itself.
  explicit PolygonCollider2D(std::vector<Vector2> points, Vector2 offset = {}) : points_(std::move(points)) {
    SetOffset(offset);
  }

  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> points) { points_ = std::move(points); }

  WorldShape worldShape() const override;

 private:
  std::vector<Vector2> points_;
};

}  // namespace snail
