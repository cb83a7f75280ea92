/*
 * Collects convex faces into one mesh, with separate vertices for each face. The shape methods
 * work out corners and hand them to AddPolygon, directly or through AddPolygonFacing when the
 * winding is not known beforehand. AddPolygon applies the current transform and local origin,
 * finds the normal, and EmitTriangulated appends vertices and indices. Changing the transform or
 * origin therefore affects later faces only, and Build copies the mesh gathered so far.
 */
#include "content/meshes/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rubble {
namespace {

// Twice the area, which is enough because the values are only compared with each other.
float TriangleArea2(const Vector3& a, const Vector3& b, const Vector3& c) {
  return Vector3::Cross(b - a, c - a).Magnitude();
}

// Triangulates a convex polygon so that its smallest triangle is as large as
// possible (interval dynamic programme; faces have few corners). Fans would
// make zero-area triangles at collinear points.
std::vector<std::array<uint32_t, 3>> TriangulateConvex(std::span<const Vector3> p) {
  const size_t n = p.size();
  std::vector<std::array<uint32_t, 3>> out;
  if (n < 3) return out;
  if (n == 3) return {{0, 1, 2}};
  const float inf = std::numeric_limits<float>::infinity();
  // An entry (i, j) holds the smallest triangle in the best cut of corners i to j. Neighbouring
  // corners enclose no triangle, so their infinity never wins the minimum.
  std::vector<float> best(n * n, inf);
  std::vector<uint32_t> split(n * n, 0);
  // Short spans come first because a longer one reads the results of both its parts. Take (0,0),
  // (1,0), (2,0), (0,2): for the whole span k = 1 scores 2, while k = 2 scores 0 because it leaves
  // the flat triangle 0, 1, 2, so k = 1 is kept.
  for (size_t len = 2; len < n; ++len) {
    for (size_t i = 0; i + len < n; ++i) {
      size_t j = i + len;
      // Starting below zero lets even a flat triangle be chosen, so split gets a corner strictly
      // between i and j. The walk below needs that to shrink its spans and end.
      float bestValue = -1.0f;
      for (size_t k = i + 1; k < j; ++k) {
        float v = std::min({best[i * n + k], best[k * n + j], TriangleArea2(p[i], p[k], p[j])});
        if (v > bestValue) {
          bestValue = v;
          split[i * n + j] = static_cast<uint32_t>(k);
        }
      }
      best[i * n + j] = bestValue;
    }
  }
  std::vector<std::pair<uint32_t, uint32_t>> stack{{0, static_cast<uint32_t>(n - 1)}};
  while (!stack.empty()) {
    auto [i, j] = stack.back();
    stack.pop_back();
    if (j - i < 2) continue;
    uint32_t k = split[i * n + j];
    // Since i < k < j, the triangle keeps the winding of the polygon.
    out.push_back({i, k, j});
    stack.push_back({i, k});
    stack.push_back({k, j});
  }
  return out;
}

}  // namespace

// Sums the cross products of neighbouring corners, the last pairing with the first. The unit
// square (0,0), (1,0), (1,1), (0,1) sums 0 + 1 + 1 + 0 = 2 along z. Flat corners add no error,
// unlike a normal taken from three chosen points.
Vector3 PolygonNormal(std::span<const Vector3> points) {
  Vector3 n;
  for (size_t i = 0; i < points.size(); ++i) {
    n += Vector3::Cross(points[i], points[(i + 1) % points.size()]);
  }
  return n;
}

std::vector<Vector3> RingPoints(const Vector3& center, const Vector3& axis, float radius,
                                int segments) {
  Vector3 a = axis.Normalized();
  // An axis close to vertical is nearly parallel to Up, and their cross product would be too short
  // to give a direction, so Right stands in.
  Vector3 helper = std::fabs(a.y) < 0.9f ? Vector3::Up() : Vector3::Right();
  Vector3 u = Vector3::Cross(a, helper).Normalized();
  Vector3 v = Vector3::Cross(a, u);
  std::vector<Vector3> ring;
  ring.reserve(static_cast<size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    float t = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
    ring.push_back(center + (u * std::cos(t) + v * std::sin(t)) * radius);
  }
  // Orders the ring clockwise seen from the tip of the axis.
  if (Vector3::Dot(PolygonNormal(ring), a) < 0) std::reverse(ring.begin(), ring.end());
  return ring;
}

void MeshBuilder::EmitTriangulated(std::span<const Vector3> worldPoints, const Vector3& normal,
                                   std::span<const Vector3> localPoints, const FaceStyle& style) {
  // Taken before the vertices are appended, since the triangulation counts its corners from 0
  // within this face.
  uint32_t base = static_cast<uint32_t>(_mesh.positions.size());
  for (size_t i = 0; i < worldPoints.size(); ++i) {
    _mesh.positions.push_back(worldPoints[i]);
    _mesh.normals.push_back(normal);
    _mesh.colors.push_back(style.color);
    _mesh.uvs.push_back(style.uv);
    _mesh.localPositions.push_back(localPoints[i]);
  }
  for (const auto& t : TriangulateConvex(worldPoints)) {
    for (uint32_t i : t) _mesh.indices.push_back(base + i);
  }
}

void MeshBuilder::AddPolygon(std::span<const Vector3> points, const FaceStyle& style) {
  if (points.size() < 3) return;
  std::vector<Vector3> world(points.size()), local(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    world[i] = _transform.MultiplyPoint3x4(points[i]);
    local[i] = world[i] + _localOrigin;
  }
  // Using the transformed points gives a normal that already has the transform's rotation. The
  // length is tested before the division, so a flat polygon adds neither vertices nor a broken
  // normal.
  Vector3 n = PolygonNormal(world);
  float len = n.Magnitude();
  if (len < 1e-12f) return;  // a polygon without area draws nothing
  EmitTriangulated(world, n / len, local, style);
}

void MeshBuilder::AddPolygonFacing(std::span<const Vector3> points, const Vector3& outward,
                                   const FaceStyle& style) {
  // Both the points and `outward` are still untransformed here, so they can be compared;
  // AddPolygon transforms the points afterwards. Only the sign of the dot product counts, so
  // `outward` may have any length and need not be square to the face.
  if (Vector3::Dot(PolygonNormal(points), outward) >= 0) {
    AddPolygon(points, style);
    return;
  }
  std::vector<Vector3> reversed(points.rbegin(), points.rend());
  AddPolygon(reversed, style);
}

void MeshBuilder::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c,
                              const FaceStyle& style) {
  const Vector3 p[] = {a, b, c};
  AddPolygon(p, style);
}

void MeshBuilder::AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                          const FaceStyle& style) {
  const Vector3 p[] = {a, b, c, d};
  AddPolygon(p, style);
}

void MeshBuilder::AddBox(const Vector3& center, const Vector3& size, const FaceStyle& style) {
  AddBoxFaces(center, size, BoxStyles{style, style, style, style, style, style});
}

void MeshBuilder::AddBoxFaces(const Vector3& center, const Vector3& size, const BoxStyles& styles) {
  Vector3 h = size * 0.5f;
  // Bits 0, 1 and 2 of the index choose the + side in x, y and z: corner 5 is (+x, -y, +z). The
  // loops below rely on this numbering.
  auto corner = [&](int i) {
    return center + Vector3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
  };
  // Corner loops clockwise seen from outside, in BoxFace order.
  static constexpr int kLoops[kBoxFaceCount][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                                   {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  for (int f = 0; f < kBoxFaceCount; ++f) {
    AddQuad(corner(kLoops[f][0]), corner(kLoops[f][1]), corner(kLoops[f][2]), corner(kLoops[f][3]),
            styles[f]);
  }
}

void MeshBuilder::AddPrism(std::span<const Vector3> outline, const Vector3& extrusion,
                           const FaceStyle& sides, const FaceStyle& caps) {
  const size_t n = outline.size();
  if (n < 3) return;
  Vector3 mid;
  for (const Vector3& p : outline) mid += p;
  // The mean of the corners lies inside a convex outline, so the direction from it to the middle
  // of an edge points outwards and can orient that side.
  mid /= static_cast<float>(n);
  std::vector<Vector3> top(outline.begin(), outline.end());
  for (Vector3& p : top) p += extrusion;
  AddPolygonFacing(outline, -extrusion, caps);
  AddPolygonFacing(top, extrusion, caps);
  for (size_t i = 0; i < n; ++i) {
    const Vector3& a = outline[i];
    const Vector3& b = outline[(i + 1) % n];
    const Vector3 quad[] = {a, b, b + extrusion, a + extrusion};
    AddPolygonFacing(quad, (a + b) * 0.5f - mid, sides);
  }
}

void MeshBuilder::AddFrustum(const Vector3& base, const Vector3& axis, float baseRadius,
                             float topRadius, int segments, const FaceStyle& sides,
                             const FaceStyle& caps) {
  std::vector<Vector3> bottom = RingPoints(base, axis, baseRadius, segments);
  AddPolygonFacing(bottom, -axis, caps);
  const Vector3 tip = base + axis;
  const size_t n = bottom.size();
  // A cone gets triangles to the tip instead of quads, and no top cap, as a ring of radius 0 would
  // have no area to orient it.
  if (topRadius <= 0.0f) {
    for (size_t i = 0; i < n; ++i) {
      const Vector3& a = bottom[i];
      const Vector3& b = bottom[(i + 1) % n];
      const Vector3 tri[] = {a, b, tip};
      AddPolygonFacing(tri, (a + b) * 0.5f - base, sides);
    }
    return;
  }
  // The same axis and segment count give both rings the same starting angle and order, so top[i]
  // belongs to bottom[i] and the side quads do not twist.
  std::vector<Vector3> top = RingPoints(tip, axis, topRadius, segments);
  AddPolygonFacing(top, axis, caps);
  for (size_t i = 0; i < n; ++i) {
    const Vector3 quad[] = {bottom[i], bottom[(i + 1) % n], top[(i + 1) % n], top[i]};
    AddPolygonFacing(quad, (bottom[i] + bottom[(i + 1) % n]) * 0.5f - base, sides);
  }
}

std::shared_ptr<Mesh> MeshBuilder::Build() const {
  auto mesh = std::make_shared<Mesh>(_mesh);
  mesh->RecalculateBounds();
  mesh->MarkModified();
  return mesh;
}

}  // namespace rubble
