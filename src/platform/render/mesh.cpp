/*
 * Maintains a mesh's derived data (bounds, normals, version) and bakes many placed meshes into
 * one. Combining runs in two stages: a serial plan gives each instance a slot and decides which
 * attributes exist, then workers fill the vertex slots while the indices are written serially.
 * CombineMeshes builds new arrays and swaps them in; AppendMeshes extends the current ones and
 * logs the earlier size, so GrewFrom can tell a holder of an older version what was added. Edits
 * made directly to the arrays need MarkModified afterwards, which forgets that log.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/application/worker_pool.h"

namespace rubble {

Color32 Color32::From(const Color& c) {
  // Clamping first keeps the result within a byte; rounding is to nearest, so 0.5 gives 127.5 and
  // is stored as 128.
  auto b = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

void Mesh::RecalculateBounds() {
  Grow(0);
}

// Starts from the corners kept in _min and _max and visits only the vertices from `from` on, so an
// append costs nothing for the old ones. With `from` at 0 it is a full recalculation.
void Mesh::Grow(size_t from) {
  if (from >= positions.size()) {
    // Nothing new means the bounds stand, unless the mesh is empty. _min and _max may then keep
    // old values, since the next growth starts at 0 and seeds them again.
    if (positions.empty()) _bounds = Bounds();
    return;
  }
  // Seeding from the first vertex rather than from zero keeps the origin out of the box when no
  // vertex lies there.
  Vector3 mn = from ? _min : positions[0], mx = from ? _max : positions[0];
  for (size_t i = from; i < positions.size(); ++i) {
    const Vector3& p = positions[i];
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
  }
  _min = mn;
  _max = mx;
  _bounds = Bounds::FromMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vector3{});
  // Testing i + 2 skips an incomplete last triangle and avoids the unsigned wrap that size() - 2
  // would give on a short list.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
    // Left-handed, clockwise front faces.
    Vector3 n = Vector3::Cross(positions[b] - positions[a], positions[c] - positions[a]);
    // The cross product is added at full length, twice the triangle's area, so larger triangles
    // weigh more in a shared vertex's normal.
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
  _min = _max = Vector3{};
  MarkModified();
}

// One atomic counter serves all meshes, so threads building meshes at once get different numbers.
// It starts at 1, leaving 0 to mark unused Growth entries.
uint64_t NextMeshVersion() {
  static std::atomic<uint64_t> counter{1};
  return counter++;
}

void Mesh::MarkModified() {
  _version = NextMeshVersion();
  // After an arbitrary edit the old contents need no longer be a prefix of the new, so the append
  // history is dropped.
  _growths = 0;
}

bool Mesh::GrewFrom(uint64_t version, size_t& vertices, size_t& indexCount) const {
  // Only entries written since the last other edit count, at most four. After appends take a mesh
  // from version 10 to 11 to 12, the entries hold 10 and 11 with the sizes before each append. The
  // current version is not among them, and on false the outputs stay untouched.
  for (size_t k = 0; k < std::min(_growths, _growth.size()); ++k)
    if (_growth[k].version == version) {
      vertices = _growth[k].vertices;
      indexCount = _growth[k].indices;
      return true;
    }
  return false;
}

namespace {

// Where one instance's vertices and indices go in the combined mesh.
struct CombineSlot {
  size_t firstVertex = 0, firstIndex = 0;
};

// Copies one instance into its slot of the combined arrays. Identity
// placements (what is already combined) are copied as they are.
void CombineOne(const CombineInstance& ci, const CombineSlot& slot, Vector3* pos, Vector3* nrm,
                Color32* col, Vector2* uv, Vector3* loc) {
  const Mesh& m = *ci.mesh;
  const size_t n = m.vertexCount();
  const bool identity = ci.transform == Matrix4x4::Identity();
  // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2 turns
  // the direction (1, 1, 0) into (0.5, 1, 0), which is then normalised.
  const Matrix4x4 normalMatrix = identity ? Matrix4x4{} : ci.transform.Inverse().Transposed();
  Vector3* p = pos + slot.firstVertex;
  if (identity)
    std::copy(m.positions.begin(), m.positions.end(), p);
  else
    for (size_t v = 0; v < n; ++v) p[v] = ci.transform.MultiplyPoint3x4(m.positions[v]);
  if (nrm) {
    Vector3* out = nrm + slot.firstVertex;
    // A source may have fewer normals than vertices; the rest point straight up, whatever the
    // instance's rotation.
    for (size_t v = 0; v < n; ++v)
      out[v] = v >= m.normals.size() ? Vector3::Up()
               : identity            ? m.normals[v]
                                     : normalMatrix.MultiplyVector(m.normals[v]).Normalized();
  }
  if (col)
    for (size_t v = 0; v < n; ++v)
      col[slot.firstVertex + v] = v < m.colors.size() ? m.colors[v] : Color32{};
  if (uv)
    for (size_t v = 0; v < n; ++v)
      uv[slot.firstVertex + v] = v < m.uvs.size() ? m.uvs[v] : Vector2{};
  // The fallback is the source position before the transform, so it stays in the mesh's own space.
  if (loc)
    for (size_t v = 0; v < n; ++v)
      loc[slot.firstVertex + v] =
          v < m.localPositions.size() ? m.localPositions[v] : m.positions[v];
}

// Fills the instances' slots on the workers; each instance writes only its own.
void CombineAll(const std::vector<CombineInstance>& instances, size_t count,
                const std::vector<CombineSlot>& slots, Vector3* pos, Vector3* nrm, Color32* col,
                Vector2* uv, Vector3* loc) {
  WorkerPool::Shared().ParallelFor(count, 64, [&](size_t begin, size_t end) {
    for (size_t k = begin; k < end; ++k)
      if (instances[k].mesh) CombineOne(instances[k], slots[k], pos, nrm, col, uv, loc);
  });
}

// Where each of the first `count` instances goes when their vertices follow
// `vertices` and their indices `indices`; on return those hold the totals,
// and the flags say which attributes any instance has.
struct CombinePlan {
  size_t vertices = 0, indices = 0;
  bool normals = false, colors = false, uvs = false, local = false;
  void Place(const std::vector<CombineInstance>& instances, size_t count,
             std::vector<CombineSlot>& slots) {
    for (size_t k = 0; k < count; ++k) {
      const CombineInstance& ci = instances[k];
      // The slot is taken before the totals advance: starting from 10 vertices, meshes of 4 and 3
      // get first vertices 10 and 14, and the total becomes 17. An instance without a mesh still
      // gets an entry, which keeps slots and instances on the same index.
      slots[k] = {vertices, indices};
      if (!ci.mesh) continue;
      vertices += ci.mesh->vertexCount();
      indices += ci.mesh->indices.size();
      normals |= !ci.mesh->normals.empty();
      colors |= !ci.mesh->colors.empty();
      uvs |= !ci.mesh->uvs.empty();
      local |= !ci.mesh->localPositions.empty();
    }
  }
};

}  // namespace

void Mesh::AppendMeshes(const std::vector<CombineInstance>& instances, size_t count) {
  count = std::min(count, instances.size());
  if (count == 0) return;
  // The old sizes are needed to the end: as the first free slot, as the start for Grow and as the
  // logged growth.
  const size_t had = vertexCount(), hadIndices = indices.size();
  CombinePlan plan{
      had, hadIndices, !normals.empty(), !colors.empty(), !uvs.empty(), !localPositions.empty()};
  std::vector<CombineSlot> slots(count);
  plan.Place(instances, count, slots);
  const size_t vcount = plan.vertices, icount = plan.indices;
  const bool hasNormals = plan.normals, hasColors = plan.colors, hasUvs = plan.uvs,
             hasLocal = plan.local;
  // What the vertices already here lack gets what a rebuild would give them.
  if (hasNormals) normals.resize(had, Vector3::Up());
  if (hasColors) colors.resize(had, Color32{});
  if (hasUvs) uvs.resize(had, Vector2{});
  if (hasLocal) {
    if (localPositions.size() > had) localPositions.resize(had);
    for (size_t v = localPositions.size(); v < had; ++v) localPositions.push_back(positions[v]);
  }
  // All resizing comes before CombineAll, since the workers write through raw pointers that a
  // reallocation would leave dangling. It also means no instance may be this mesh itself, as its
  // vertex count changes here after the plan was made.
  positions.resize(vcount);
  if (hasNormals) normals.resize(vcount);
  if (hasColors) colors.resize(vcount);
  if (hasUvs) uvs.resize(vcount);
  if (hasLocal) localPositions.resize(vcount);
  CombineAll(instances, count, slots, positions.data(), hasNormals ? normals.data() : nullptr,
             hasColors ? colors.data() : nullptr, hasUvs ? uvs.data() : nullptr,
             hasLocal ? localPositions.data() : nullptr);
  // Reserving just icount could reallocate on every append. With room for 100, a need of 110
  // reserves 200, and a need of 250 reserves 250.
  if (icount > indices.capacity()) indices.reserve(std::max(icount, 2 * indices.capacity()));
  for (size_t k = 0; k < count; ++k)
    if (const Mesh* m = instances[k].mesh.get()) {
      // Source indices count from their own mesh's first vertex, so index 2 of a mesh placed at 14
      // becomes 16.
      const auto base = static_cast<uint32_t>(slots[k].firstVertex);
      for (uint32_t i : m->indices) indices.push_back(base + i);
    }
  subMeshes.clear();
  Grow(had);
  // The version logged is the one before this append, so this must precede the new number.
  // MarkModified is not used here because it would erase the log. The fifth append since another
  // edit overwrites the first entry.
  _growth[_growths++ % _growth.size()] = {_version, had, hadIndices};
  _version = NextMeshVersion();
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& instances, bool mergeSubMeshes) {
  CombinePlan plan;
  std::vector<CombineSlot> slots(instances.size());
  plan.Place(instances, instances.size(), slots);
  const size_t vcount = plan.vertices, icount = plan.indices;
  const bool hasNormals = plan.normals, hasColors = plan.colors, hasUvs = plan.uvs,
             hasLocal = plan.local;
  // An attribute that no instance has stays an empty array, and its null pointer tells CombineOne
  // to skip it.
  std::vector<Vector3> pos(vcount), nrm(hasNormals ? vcount : 0), loc(hasLocal ? vcount : 0);
  std::vector<Color32> col(hasColors ? vcount : 0);
  std::vector<Vector2> uv(hasUvs ? vcount : 0);
  std::vector<uint32_t> idx;
  std::vector<SubMesh> subs;
  idx.reserve(icount);
  // The vertices: each instance fills its own slot, so the workers share the copying.
  CombineAll(instances, instances.size(), slots, pos.data(), hasNormals ? nrm.data() : nullptr,
             hasColors ? col.data() : nullptr, hasUvs ? uv.data() : nullptr,
             hasLocal ? loc.data() : nullptr);
  for (size_t k = 0; k < instances.size(); ++k) {
    if (!instances[k].mesh) continue;
    const Mesh& m = *instances[k].mesh;
    const auto base = static_cast<uint32_t>(slots[k].firstVertex);
    // When merging, subs stays empty, which means one sub-mesh of all indices. Otherwise a source
    // without sub-meshes contributes one covering all of its indices.
    if (mergeSubMeshes || m.subMeshes.empty()) {
      uint32_t start = static_cast<uint32_t>(idx.size());
      for (uint32_t i : m.indices) idx.push_back(base + i);
      if (!mergeSubMeshes) subs.push_back({start, static_cast<uint32_t>(m.indices.size())});
    } else {
      for (const SubMesh& sm : m.subMeshes) {
        // Ranges are restated for the combined list: a source range of 30 indices starting at 6
        // becomes {90, 30} if 90 are already written.
        uint32_t start = static_cast<uint32_t>(idx.size());
        for (uint32_t i = 0; i < sm.indexCount; ++i)
          idx.push_back(base + m.indices[sm.indexStart + i]);
        subs.push_back({start, sm.indexCount});
      }
    }
  }
  // The members are replaced only after every source has been read, so this mesh may be one of the
  // instances.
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
