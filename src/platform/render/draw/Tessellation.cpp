// Triangles in a shape's own coordinates, before colour and transform: the toolkit's middle step.
#include "platform/render/draw/Tessellation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace snail {

namespace {
// Collects indexed triangles in a shape's own units, grows soft borders around them and splits
// them where colours need more vertices. Vertices are only ever appended, so an index stays valid
// through later steps, and each method here emits its triangles through Triangle, which may drop
// them. SliceAt and Subdivide take the index list away and refill it, sharing new vertices through
// maps keyed by edge so that neighbours leave no gap. Those new vertices have no extrude, so both
// steps belong before the fringe is added.
double Cross(Vector2 a, Vector2 b, Vector2 c) {
  return static_cast<double>(b.x - a.x) * (c.y - a.y) - static_cast<double>(b.y - a.y) * (c.x - a.x);
}
Vector2 Normalized(Vector2 v) {
  float m = v.magnitude();
  return m > 0 ? v / m : Vector2{};
}
using EdgeKey = std::pair<std::uint32_t, std::uint32_t>;
// Orders the ends, so both triangles of an edge find the same entry: (7, 3) and (3, 7) each give
// (3, 7).
EdgeKey KeyOf(std::uint32_t a, std::uint32_t b) { return a < b ? EdgeKey{a, b} : EdgeKey{b, a}; }
}  // namespace

// Takes its values by copy, so a caller may pass a position read from vertices although push_back
// can reallocate them.
std::uint32_t Tessellation::Add(Vector2 position, Vector2 extrude, bool fringe) {
  vertices.push_back({position, extrude, fringe});
  return static_cast<std::uint32_t>(vertices.size() - 1);
}

void Tessellation::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  // An outer fringe vertex sits at the position of its boundary vertex, so without the extrude
  // every fringe triangle would measure zero and be dropped.
  auto moved = [&](std::uint32_t i) { return vertices[i].position + vertices[i].extrude * pixel_; };
  // Cross gives twice the area, and fabs accepts either winding. With pixel_ at 1, a triangle of
  // up to 0.00005 square units is dropped.
  double area = std::fabs(Cross(moved(a), moved(b), moved(c)));
  if (area <= 1e-4 * static_cast<double>(pixel_) * pixel_) return;
  indices.insert(indices.end(), {a, b, c});
}

void Tessellation::AddPolygonFringe(std::span<const std::uint32_t> contour) {
  std::size_t n = contour.size();
  if (n < 3) return;
  double area2 = 0;
  for (std::size_t i = 0; i < n; ++i) {
    Vector2 a = vertices[contour[i]].position, b = vertices[contour[(i + 1) % n]].position;
    area2 += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  float outward = area2 >= 0 ? 1.0f : -1.0f;  // counter-clockwise: the right-hand normal points out
  auto edgeNormal = [&](std::size_t i) {
    Vector2 d = Normalized(vertices[contour[(i + 1) % n]].position - vertices[contour[i]].position);
    // On the counter-clockwise square (0,0), (1,0), (1,1), (0,1) the first edge runs along (1, 0)
    // and gives (0, -1), away from the inside.
    return Vector2{d.y, -d.x} * outward;
  };
  std::vector<Vector2> extrudes(n);
  for (std::size_t i = 0; i < n; ++i) {
    Vector2 na = edgeNormal((i + n - 1) % n), nb = edgeNormal(i);
    float dot = Vector2::Dot(na, nb);
    // This sum reaches one pixel from both edges: normals (0, -1) and (1, 0) have dot 0 and give
    // (1, -1). Near a dot of -1 the path folds back and the divisor nears zero, so one normal is
    // used alone.
    Vector2 miter = dot > -0.9f ? (na + nb) / (1 + dot) : na;
    // Very sharp corners would throw the fringe far out; keep it near the corner.
    float len = miter.magnitude();
    // The miter's length is sqrt(2 / (1 + dot)), so the cap of 3 takes over below a dot of about
    // -0.78.
    extrudes[i] = len > 3 ? miter * (3 / len) : miter;
  }
  AddFringeStrip(contour, extrudes, true);
}

void Tessellation::AddFringeStrip(std::span<const std::uint32_t> boundary, std::span<const Vector2> extrudes,
                                  bool closed) {
  std::size_t n = boundary.size();
  if (n < 2) return;
  std::vector<std::uint32_t> outer(n);
  for (std::size_t i = 0; i < n; ++i) outer[i] = Add(vertices[boundary[i]].position, extrudes[i], true);
  // An open boundary of n points has n - 1 edges; a closed one also joins the last point to the
  // first.
  std::size_t edges = closed ? n : n - 1;
  for (std::size_t i = 0; i < edges; ++i) {
    std::size_t j = (i + 1) % n;
    Triangle(boundary[i], outer[i], outer[j]);
    Triangle(boundary[i], outer[j], boundary[j]);
  }
}

// Finds the outline by counting how many triangles use each edge. Edges match by vertex index, not
// by position, so two parts that touch without sharing vertices each get their own fringe along
// the seam.
void Tessellation::AddBoundaryFringe() {
  struct Edge {
    std::uint32_t a, b, opposite;
    int count;
  };
  std::map<EdgeKey, Edge> edges;
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    for (int k = 0; k < 3; ++k) {
      std::uint32_t a = indices[t + static_cast<std::size_t>(k)],
                    b = indices[t + static_cast<std::size_t>((k + 1) % 3)],
                    c = indices[t + static_cast<std::size_t>((k + 2) % 3)];
      // The entry keeps the opposite corner of the first triangle; that is enough, because only
      // edges with a single triangle are used below.
      auto [it, added] = edges.try_emplace(KeyOf(a, b), Edge{a, b, c, 0});
      ++it->second.count;
    }
  }
  std::map<std::uint32_t, Vector2> normals;  // boundary vertex → summed outward normals
  std::vector<std::pair<std::uint32_t, std::uint32_t>> boundary;
  for (const auto& [key, e] : edges) {
    if (e.count != 1) continue;
    Vector2 pa = vertices[e.a].position, pb = vertices[e.b].position;
    Vector2 n = Normalized(Vector2{pb.y - pa.y, pa.x - pb.x});
    // Turned away from the triangle's third corner, so the winding of the mesh does not matter.
    if (Vector2::Dot(n, vertices[e.opposite].position - pa) > 0) n = -n;
    normals[e.a] += n;
    normals[e.b] += n;
    boundary.emplace_back(e.a, e.b);
  }
  std::map<std::uint32_t, std::uint32_t> outer;
  for (auto& [v, n] : normals) {
    // Two unit normals summed: scale so the fringe stays a pixel wide along both edges.
    float len = n.magnitude();
    Vector2 dir = len > 0 ? n / len : Vector2{};
    // Two unit normals sum to twice the cosine of half their angle. At a right angle the length is
    // 1.41, cosHalf 0.71 and the extrude 1.41 long; below 0.34 it is held at 3.
    float cosHalf = len / 2;
    Vector2 extrude = cosHalf > 0.34f ? dir / cosHalf : dir * 3.0f;
    outer[v] = Add(vertices[v].position, extrude, true);
  }
  for (auto [a, b] : boundary) {
    Triangle(a, outer[a], outer[b]);
    Triangle(a, outer[b], b);
  }
}

void Tessellation::SliceAt(const std::function<float(Vector2)>& field, float value) {
  std::map<EdgeKey, std::uint32_t> cuts;
  std::vector<float> f(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) f[i] = field(vertices[i].position) - value;
  auto cut = [&](std::uint32_t a, std::uint32_t b) {
    auto [it, added] = cuts.try_emplace(KeyOf(a, b), 0);
    if (added) {
      // Both callers' ends lie on strictly opposite sides, so the divisor cannot be zero. Values 2
      // and -6 give t = 0.25.
      float t = f[a] / (f[a] - f[b]);
      it->second = Add(vertices[a].position + (vertices[b].position - vertices[a].position) * t);
      f.push_back(0);
    }
    return it->second;
  };
  std::vector<std::uint32_t> in;
  // Triangle appends to indices, so the old list is moved out before the new one is built.
  in.swap(indices);
  constexpr float kEps = 1e-6f;
  for (std::size_t t = 0; t + 2 < in.size(); t += 3) {
    std::uint32_t v[3] = {in[t], in[t + 1], in[t + 2]};
    int side[3];
    // Corners within kEps of the line count as on it, which avoids slivers beside them. The margin
    // is in the field's units, not in pixels.
    for (int k = 0; k < 3; ++k) side[k] = f[v[k]] > kEps ? 1 : (f[v[k]] < -kEps ? -1 : 0);
    bool crosses = (side[0] * side[1] < 0) || (side[1] * side[2] < 0) || (side[0] * side[2] < 0);
    if (!crosses) {
      Triangle(v[0], v[1], v[2]);
      continue;
    }
    // Rotate so that v[0] is alone on its side (the other two on the other side or on the line).
    int lone = 0;
    for (int k = 0; k < 3; ++k) {
      int a = side[(k + 1) % 3], b = side[(k + 2) % 3];
      // Sides 1, -1, 0 let two corners qualify and the later one wins; either will do, as the zero
      // corner then becomes q or r.
      if (side[k] != 0 && a != side[k] && b != side[k]) lone = k;
    }
    std::uint32_t p = v[lone], q = v[(lone + 1) % 3], r = v[(lone + 2) % 3];
    int sq = side[(lone + 1) % 3], sr = side[(lone + 2) % 3];
    if (sq == 0) {  // the line passes through q: two triangles
      std::uint32_t m = cut(p, r);
      Triangle(p, q, m);
      Triangle(m, q, r);
    } else if (sr == 0) {
      std::uint32_t m = cut(p, q);
      Triangle(p, m, r);
      Triangle(m, q, r);
    } else {
      std::uint32_t mq = cut(p, q), mr = cut(p, r);
      Triangle(p, mq, mr);
      // The four-sided rest is split from mq to r, keeping the winding of p, q, r.
      Triangle(mq, q, r);
      Triangle(mq, r, mr);
    }
  }
}

// Works in rounds, and minEdge is what ends them: if split always agrees, an edge of 10 with
// minEdge 3 becomes 5, then 2.5, and stops.
void Tessellation::Subdivide(const std::function<bool(Vector2, Vector2)>& split, float minEdge) {
  float limit2 = minEdge * minEdge;
  std::map<EdgeKey, std::uint32_t> mids;
  // Decided per edge from its two ends alone, so both triangles of an edge agree.
  auto longEdge = [&](std::uint32_t a, std::uint32_t b) {
    const EdgeKey k = KeyOf(a, b);
    Vector2 pa = vertices[k.first].position, pb = vertices[k.second].position;
    Vector2 d = pa - pb;
    return Vector2::Dot(d, d) > limit2 && split(pa, pb);
  };
  auto mid = [&](std::uint32_t a, std::uint32_t b) {
    auto [it, added] = mids.try_emplace(KeyOf(a, b), 0);
    if (added) {
      // The same sum in either order, so both triangles of an edge agree on its midpoint.
      const EdgeKey k = KeyOf(a, b);
      it->second = Add((vertices[k.first].position + vertices[k.second].position) * 0.5f);
    }
    return it->second;
  };
  std::vector<std::uint32_t> work;
  work.swap(indices);
  while (!work.empty()) {
    std::vector<std::uint32_t> next;
    for (std::size_t t = 0; t + 2 < work.size(); t += 3) {
      std::uint32_t a = work[t], b = work[t + 1], c = work[t + 2];
      bool ab = longEdge(a, b), bc = longEdge(b, c), ca = longEdge(c, a);
      int count = ab + bc + ca;
      if (count == 0) {
        Triangle(a, b, c);
        continue;
      }
      // Rotate so that the split edges come first in a fixed pattern.
      while (!(count == 3 || (count == 1 && ab) || (count == 2 && ab && bc))) {
        std::swap(a, b);
        std::swap(b, c);  // (a, b, c) → (b, c, a)
        // The flags must turn with the corners: the new ab is the old bc.
        bool t0 = ab;
        ab = bc;
        bc = ca;
        ca = t0;
      }
      auto push = [&](std::uint32_t x, std::uint32_t y, std::uint32_t z) { next.insert(next.end(), {x, y, z}); };
      if (count == 1) {
        std::uint32_t m = mid(a, b);
        push(a, m, c);
        push(m, b, c);
      } else if (count == 2) {
        std::uint32_t m1 = mid(a, b), m2 = mid(b, c);
        // Edge c-a stays whole: the corner at b is cut off and the rest is split from a to m2.
        push(m1, b, m2);
        push(a, m1, m2);
        push(a, m2, c);
      } else {
        std::uint32_t m1 = mid(a, b), m2 = mid(b, c), m3 = mid(c, a);
        push(a, m1, m3);
        push(m1, b, m2);
        push(m3, m2, c);
        push(m1, m2, m3);
      }
    }
    // Triangles with nothing to split have already gone to indices; only new pieces are tested
    // again.
    work.swap(next);
  }
}

}  // namespace snail
