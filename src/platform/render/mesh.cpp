#include "platform/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace rubble {

Color32 Color32::From(const Color& c) {
  auto b = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

void Mesh::RecalculateBounds() {
  if (positions.empty()) {
    _bounds = Bounds();
    return;
  }
  Vector3 mn = positions[0], mx = positions[0];
  for (const Vector3& p : positions) {
    mn = Vector3::Min(mn, p);
    mx = Vector3::Max(mx, p);
  }
  _bounds = Bounds::FromMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vector3{});
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Left-handed, clockwise front faces.
    Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) n = n.Normalized();
  MarkModified();
}

void Mesh::Clear() {
  positions = {};
  normals = {};
  colors = {};
  uvs = {};
  localPositions = {};
  indices = {};
  subMeshes = {};
  _bounds = Bounds();
  MarkModified();
}

uint64_t NextMeshVersion() {
  static std::atomic<uint64_t> counter{1};
  return counter++;
}

void Mesh::MarkModified() {
  _version = NextMeshVersion();
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& instances, bool mergeSubMeshes) {
  size_t vcount = 0, icount = 0;
  bool hasNormals = false, hasColors = false, hasUvs = false, hasLocal = false;
  for (auto& ci : instances) {
    if (!ci.mesh) continue;
    vcount += ci.mesh->vertexCount();
    icount += ci.mesh->indices.size();
    hasNormals |= !ci.mesh->normals.empty();
    hasColors |= !ci.mesh->colors.empty();
    hasUvs |= !ci.mesh->uvs.empty();
    hasLocal |= !ci.mesh->localPositions.empty();
  }
  std::vector<Vector3> pos, nrm, loc;
  std::vector<Color32> col;
  std::vector<Vector2> uv;
  std::vector<uint32_t> idx;
  std::vector<SubMesh> subs;
  pos.reserve(vcount);
  idx.reserve(icount);
  if (hasNormals) nrm.reserve(vcount);
  if (hasColors) col.reserve(vcount);
  if (hasUvs) uv.reserve(vcount);
  if (hasLocal) loc.reserve(vcount);
  for (auto& ci : instances) {
    if (!ci.mesh) continue;
    const Mesh& m = *ci.mesh;
    uint32_t base = static_cast<uint32_t>(pos.size());
    Matrix4x4 normalMatrix = ci.transform.Inverse().Transposed();
    for (size_t v = 0; v < m.vertexCount(); ++v) {
      pos.push_back(ci.transform.MultiplyPoint3x4(m.positions[v]));
      if (hasNormals)
        nrm.push_back(v < m.normals.size() ? normalMatrix.MultiplyVector(m.normals[v]).Normalized()
                                           : Vector3::Up());
      if (hasColors) col.push_back(v < m.colors.size() ? m.colors[v] : Color32{});
      if (hasUvs) uv.push_back(v < m.uvs.size() ? m.uvs[v] : Vector2{});
      if (hasLocal)
        loc.push_back(v < m.localPositions.size() ? m.localPositions[v] : m.positions[v]);
    }
    if (mergeSubMeshes || m.subMeshes.empty()) {
      uint32_t start = static_cast<uint32_t>(idx.size());
      for (uint32_t i : m.indices) idx.push_back(base + i);
      if (!mergeSubMeshes) subs.push_back({start, static_cast<uint32_t>(m.indices.size())});
    } else {
      for (const SubMesh& s : m.subMeshes) {
        uint32_t start = static_cast<uint32_t>(idx.size());
        for (uint32_t i = 0; i < s.indexCount; ++i)
          idx.push_back(base + m.indices[s.indexStart + i]);
        subs.push_back({start, s.indexCount});
      }
    }
  }
  positions = std::move(pos);
  normals = std::move(nrm);
  colors = std::move(col);
  uvs = std::move(uv);
  localPositions = std::move(loc);
  indices = std::move(idx);
  subMeshes = std::move(subs);
  RecalculateBounds();
  MarkModified();
}

}  // namespace rubble
