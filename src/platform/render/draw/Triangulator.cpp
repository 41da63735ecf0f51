// Splits a simple polygon (convex or concave, either winding) into triangles by ear clipping.
#include "platform/render/draw/Triangulator.h"

#include <cmath>

namespace snail {

namespace {
double Cross(Vector2 a, Vector2 b, Vector2 c) {
  return static_cast<double>(b.x - a.x) * (c.y - a.y) - static_cast<double>(b.y - a.y) * (c.x - a.x);
}

// Inside or on the border of the counter-clockwise triangle (a, b, c).
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}
}  // namespace

bool IsConvex(std::span<const Vector2> points) {
  std::size_t n = points.size();
  int sign = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double c = Cross(points[i], points[(i + 1) % n], points[(i + 2) % n]);
    int s = c > 1e-12 ? 1 : (c < -1e-12 ? -1 : 0);
    if (s == 0) continue;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

bool Triangulate(std::span<const Vector2> points, std::vector<std::uint32_t>& out) {
  std::size_t n = points.size();
  if (n < 3) return true;
  if (IsConvex(points)) {
    for (std::uint32_t i = 1; i + 1 < n; ++i) out.insert(out.end(), {0u, i, i + 1});
    return true;
  }
  double area2 = 0;
  for (std::size_t i = 0; i < n; ++i) area2 += Cross({0, 0}, points[i], points[(i + 1) % n]);
  // Walk the polygon counter-clockwise whatever its winding.
  std::vector<std::uint32_t> ring(n);
  for (std::size_t i = 0; i < n; ++i) ring[i] = static_cast<std::uint32_t>(area2 >= 0 ? i : n - 1 - i);

  bool simple = true;
  std::size_t i = 0, sinceLastEar = 0;
  while (ring.size() > 3) {
    std::size_t m = ring.size();
    std::uint32_t ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
    Vector2 a = points[ia], b = points[ib], c = points[ic];
    double turn = Cross(a, b, c);
    bool ear = false;
    if (turn <= 0) {
      // A straight-through vertex (turn 0) is removed without a triangle; a reflex one is no ear.
      ear = turn == 0;
      if (ear) {
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
        sinceLastEar = 0;
        continue;
      }
    } else {
      ear = true;
      for (std::uint32_t k : ring) {
        if (k == ia || k == ib || k == ic) continue;
        Vector2 p = points[k];
        if ((p == a) || (p == b) || (p == c)) continue;
        if (InTriangle(p, a, b, c)) {
          ear = false;
          break;
        }
      }
    }
    if (!ear && sinceLastEar > m) {
      // No ear in a whole round: the polygon crosses itself. Clip anyway so we always finish.
      simple = false;
      ear = true;
    }
    if (ear) {
      out.insert(out.end(), {ia, ib, ic});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
      sinceLastEar = 0;
      if (i >= ring.size()) i = 0;
    } else {
      i = (i + 1) % m;
      ++sinceLastEar;
    }
  }
  out.insert(out.end(), {ring[0], ring[1], ring[2]});
  return simple;
}

}  // namespace snail
