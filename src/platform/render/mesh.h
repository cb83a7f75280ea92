#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"

namespace rubble {

// Packed 8-bit RGBA vertex colour.
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  static Color32 From(const Color& c);
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  bool operator==(const Color32&) const = default;
};

struct SubMesh {
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
};

class Mesh;
uint64_t NextMeshVersion();

struct CombineInstance {
  std::shared_ptr<const Mesh> mesh;
  Matrix4x4 transform;
};

// Triangle mesh: positions, normals, colours, one uv set and one extra
// attribute (the position inside the original storey block, from which the
// facade shader draws windows, so broken pieces and merged rubble keep their
// pattern), 32-bit indices in one or more sub-meshes. Edit the arrays, then
// call MarkModified() so the renderer uploads the new data.
class Mesh {
 public:
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Color32> colors;
  std::vector<Vector2> uvs;
  std::vector<Vector3> localPositions;
  std::vector<uint32_t> indices;
  std::vector<SubMesh> subMeshes;  // empty: one sub-mesh of all indices

  size_t vertexCount() const { return positions.size(); }
  size_t triangleCount() const { return indices.size() / 3; }
  const Bounds& bounds() const { return _bounds; }
  void RecalculateBounds();
  // Flat-facet friendly: normals from the triangles that use each vertex.
  void RecalculateNormals();
  // Releases the vertex and index data.
  void Clear();
  void MarkModified();
  // Changes on every edit; unique across all meshes.
  uint64_t version() const { return _version; }
  // Whether the mesh at `version` still begins what it holds now, only
  // appended to since (by the last few AppendMeshes calls); if so, the
  // vertices and indices it had then, so a copy of it needs only the rest.
  bool GrewFrom(uint64_t version, size_t& vertices, size_t& indexCount) const;

  // Replaces this mesh with all instances baked by their matrices. Normals are
  // turned by the matrices; block-local positions are kept as they are.
  void CombineMeshes(const std::vector<CombineInstance>& instances, bool mergeSubMeshes = true);
  // Adds the first `count` instances, baked by their matrices, after what the
  // mesh holds, all in one sub-mesh: the very arrays CombineMeshes would make
  // from this mesh (with the identity) followed by those instances, at the
  // cost of the new vertices only (the arrays grow in place, doubling their
  // room when full). The bounds grow by the new vertices alone, so they must
  // be current before (as every edit through this class leaves them).
  void AppendMeshes(const std::vector<CombineInstance>& instances, size_t count);

 private:
  // Bounds of the vertices before `from` widened by the rest.
  void Grow(size_t from);
  Bounds _bounds;
  Vector3 _min, _max;  // the corners of _bounds as found, kept exact for appending
  uint64_t _version = NextMeshVersion();
  struct Growth {
    uint64_t version = 0;
    size_t vertices = 0, indices = 0;
  };
  std::array<Growth, 4> _growth{};  // the latest appends, round robin
  size_t _growths = 0;              // appends since the last other edit
};

}  // namespace rubble
