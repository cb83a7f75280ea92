#pragma once
// Geometry checks shared by the fracture and procedural-mesh tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "platform/render/mesh.h"

namespace rubble::testing {

// Each position mapped to the first earlier one within `tolerance`, so faces
// that own their vertices (flat shading) can be matched at shared corners.
inline std::vector<int> WeldPositions(const Mesh& mesh, float tolerance = 1e-5f) {
  std::vector<int> id(mesh.vertexCount());
  std::vector<Vector3> unique;
  for (size_t i = 0; i < mesh.vertexCount(); ++i) {
    id[i] = -1;
    for (size_t u = 0; u < unique.size(); ++u) {
      if ((unique[u] - mesh.positions[i]).SqrMagnitude() <= tolerance * tolerance) {
        id[i] = static_cast<int>(u);
        break;
      }
    }
    if (id[i] < 0) {
      id[i] = static_cast<int>(unique.size());
      unique.push_back(mesh.positions[i]);
    }
  }
  return id;
}

// Directed edge use counts after welding.
inline std::map<std::pair<int, int>, int> DirectedEdges(const Mesh& mesh) {
  std::vector<int> id = WeldPositions(mesh);
  std::map<std::pair<int, int>, int> edges;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    for (int e = 0; e < 3; ++e) {
      int a = id[mesh.indices[t + e]], b = id[mesh.indices[t + (e + 1) % 3]];
      ++edges[{a, b}];
    }
  }
  return edges;
}

// A single closed, consistently wound surface: every edge is used once in
// each direction.
inline ::testing::AssertionResult IsClosedManifold(const Mesh& mesh) {
  auto edges = DirectedEdges(mesh);
  for (auto& [edge, count] : edges) {
    auto reverse = edges.find({edge.second, edge.first});
    int back = reverse == edges.end() ? 0 : reverse->second;
    if (count != 1 || back != 1)
      return ::testing::AssertionFailure()
             << "edge " << edge.first << "-" << edge.second << " used " << count << "/" << back;
  }
  return ::testing::AssertionSuccess();
}

// A union of closed surfaces (parts may touch): every directed edge is
// matched by as many uses the other way.
inline ::testing::AssertionResult IsClosedUnion(const Mesh& mesh) {
  auto edges = DirectedEdges(mesh);
  for (auto& [edge, count] : edges) {
    auto reverse = edges.find({edge.second, edge.first});
    int back = reverse == edges.end() ? 0 : reverse->second;
    if (count != back)
      return ::testing::AssertionFailure()
             << "edge " << edge.first << "-" << edge.second << " used " << count << "/" << back;
  }
  return ::testing::AssertionSuccess();
}

inline Vector3 TriangleNormal(const Mesh& mesh, size_t t) {
  const Vector3& a = mesh.positions[mesh.indices[t]];
  const Vector3& b = mesh.positions[mesh.indices[t + 1]];
  const Vector3& c = mesh.positions[mesh.indices[t + 2]];
  return Vector3::Cross(b - a, c - a);
}

inline float MinTriangleArea(const Mesh& mesh) {
  float smallest = 1e30f;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
    smallest = std::min(smallest, 0.5f * TriangleNormal(mesh, t).Magnitude());
  return smallest;
}

// Signed volume by the divergence theorem: positive when faces wind outward.
inline float SignedVolume(const Mesh& mesh) {
  double v = 0;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const Vector3& a = mesh.positions[mesh.indices[t]];
    const Vector3& b = mesh.positions[mesh.indices[t + 1]];
    const Vector3& c = mesh.positions[mesh.indices[t + 2]];
    v += Vector3::Dot(a, Vector3::Cross(b, c));
  }
  return static_cast<float>(v / 6.0);
}

// Stored normals agree with the winding, per vertex of every triangle whose
// smallest altitude is at least `minAltitude`: slivers along the edge of a
// face that is flat only to a millimetre may lean, and are too thin to see.
inline ::testing::AssertionResult NormalsMatchWinding(const Mesh& mesh, float minAltitude = 0) {
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const Vector3& a = mesh.positions[mesh.indices[t]];
    const Vector3& b = mesh.positions[mesh.indices[t + 1]];
    const Vector3& c = mesh.positions[mesh.indices[t + 2]];
    Vector3 n = TriangleNormal(mesh, t);
    float longest = std::max({(b - a).Magnitude(), (c - b).Magnitude(), (a - c).Magnitude()});
    if (n.Magnitude() < minAltitude * longest) continue;
    n = n.Normalized();
    for (int k = 0; k < 3; ++k) {
      if (Vector3::Dot(n, mesh.normals[mesh.indices[t + k]]) < 0.995f)
        return ::testing::AssertionFailure() << "triangle " << t / 3 << " normal disagrees";
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult AttributesComplete(const Mesh& mesh) {
  size_t n = mesh.vertexCount();
  if (n == 0 || mesh.indices.empty()) return ::testing::AssertionFailure() << "empty mesh";
  if (mesh.normals.size() != n || mesh.colors.size() != n || mesh.uvs.size() != n ||
      mesh.localPositions.size() != n)
    return ::testing::AssertionFailure() << "attribute arrays differ in length";
  for (uint32_t i : mesh.indices)
    if (i >= n) return ::testing::AssertionFailure() << "index out of range";
  return ::testing::AssertionSuccess();
}

}  // namespace rubble::testing
