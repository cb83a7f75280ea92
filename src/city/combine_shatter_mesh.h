#pragma once
#include <vector>

#include "platform/render/mesh.h"
#include "platform/scene.h"

namespace rubble {

class MeshFilter;
class PieceRigidbody;

// The merge pass: every half second, pieces whose bodies sleep lose their
// physics and are baked into one big combined mesh (under 64 000 vertices;
// a full one is left as it is and a new "mesh" object takes over). Merged
// rubble stays solid: each merged piece leaves a static copy of its collider
// (with its collision group) under the "solid rubble" object, so the pieces
// resting on it keep their support and their sleep. The city
// folder owns the static waiting list `_pieceRigidbodies`, which outlives
// scene loads.
class CombineShatterMesh : public Behaviour {
 public:
  static constexpr size_t kMaxVertices = 64000;
  static std::vector<Ref<PieceRigidbody>> _pieceRigidbodies;
  Ref<MeshFilter> _shatteredBuildingMF;
  float _repeatCheckDelay = 0.5f;
  int _batchProcessMerge = 1000;
  std::vector<Ref<MeshFilter>> _processMeshFilters;

  void Awake() override;
  void CombineShatteredMesh();
  int GetBatchMeshMergeProcess();
  void FinishAddingMesh(int originalMeshIndex, std::vector<CombineInstance>& combine);

  // Switches the merge pass off (benchmarks compare with and without it).
  static bool _mergeEnabled;
  // Combined-mesh objects of the running scene and their vertices (stats).
  static int CombinedMeshCount();
  static size_t CombinedVertexCount();

 private:
  std::shared_ptr<Mesh> CurrentMesh();
  void LeaveSolid(PieceRigidbody* piece);
  Ref<Transform> _solidRubble;
  static std::vector<Ref<MeshFilter>> _combined;
};

}  // namespace rubble
