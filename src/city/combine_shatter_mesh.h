#pragma once
#include <vector>

#include "platform/render/mesh.h"
#include "platform/scene.h"

namespace rubble {

class MeshFilter;
class PieceRigidbody;
class Recyclable;

// The merge pass: every half second, pieces whose bodies sleep lose their
// physics and are baked into one big combined mesh (under 64 000 vertices;
// a full one is left as it is and a new "mesh" object takes over). A pass
// takes at most `_batchProcessMerge` pieces, and at most `_mergesPerFrame`
// in one frame: a pass that finds more goes on in the frames that follow
// (taking a body out of Bullet and making its static copy costs some tens
// of microseconds, so a heap merged all at once would stall its frame). A
// piece is drawn as itself until the frame it joins the mesh. Merged
// rubble stays solid: each merged piece leaves a static copy of its collider
// (with its collision group) under the "solid rubble" object of its combined
// mesh, so the pieces resting on it keep their support and their sleep.
//
// With a debris lifetime set (`_lifetime` seconds, the player's setting; 0
// keeps rubble for good), merging starts a fresh combined mesh every quarter
// lifetime, and a combined mesh whose newest piece has lain a lifetime sinks
// into the ground under dust and goes, with its solid copies, and with any
// newer rubble that overlaps it (which would otherwise be left hanging).
//
// The city folder owns the static waiting list `_pieceRigidbodies`, which
// outlives scene loads, and the lifetime, which the player's settings set.
class CombineShatterMesh : public Behaviour {
 public:
  static constexpr size_t kMaxVertices = 64000;
  static std::vector<Ref<PieceRigidbody>> _pieceRigidbodies;
  // Squeezes the pieces that are gone out of the waiting list, keeping the
  // order of the rest, so its size counts the live pieces.
  static void ForgetGone();
  Ref<MeshFilter> _shatteredBuildingMF;
  Ref<Recyclable> _dustPrefab;  // puffs over rubble that fades
  float _repeatCheckDelay = 0.5f;
  int _batchProcessMerge = 1000;
  int _mergesPerFrame = 50;  // 0: no limit
  std::vector<Ref<MeshFilter>> _processMeshFilters;

  void Awake() override;
  // Goes on with a pass that found more resting pieces than a frame takes.
  void LateUpdate() override;
  void CombineShatteredMesh();
  // Collects resting pieces, as many as this frame's share of the pass allows.
  int GetBatchMeshMergeProcess();
  // Appends the first `originalMeshIndex` entries to the current combined
  // mesh (the last entry stands for that mesh itself).
  void FinishAddingMesh(int originalMeshIndex, std::vector<CombineInstance>& combine);
  // Whether a pass has more to take in the coming frames.
  bool PassGoesOn() const { return _passLeft > 0; }

  // Switches the merge pass off (benchmarks compare with and without it).
  static bool _mergeEnabled;
  static float _lifetime;
  // Combined-mesh objects of the running scene and their vertices (stats).
  static int CombinedMeshCount();
  static size_t CombinedVertexCount();

 private:
  // Sinks the combined meshes that have outlived the lifetime (the pass
  // calls this after merging).
  void FadeOldRubble();
  // A combined mesh and what it holds.
  struct Batch {
    Ref<MeshFilter> mesh;
    Ref<Transform> solid;             // its "solid rubble" holder
    double oldest = -1, newest = -1;  // when its first and latest pieces merged
    bool fading = false;
    bool doomed = false;  // chosen to fade in this pass
  };
  std::shared_ptr<Mesh> CurrentMesh();
  Batch& Current();
  void StartNextMesh();
  // Takes this frame's share of the open pass and merges it.
  void MergeSome(double now);
  void MergeInto(int pieces, double now);
  static void Stamp(Batch& batch, double now);
  Transform* SolidHolder(Batch& batch);
  // Leaves a static copy of the piece's collider; returns it (null: no collider).
  Transform* LeaveSolid(PieceRigidbody* piece);
  static Bounds WorldBounds(const Batch& batch);
  // Whether a piece of `a` lies on or in a piece of `b` (their solid copies'
  // bounds meet). A batch's mesh gathers merges from all over the city, so
  // the meshes' own bounds would say yes for rubble a street away.
  static bool Touches(const Batch& a, const Batch& b);
  void Fade(Batch& batch);
  std::vector<Ref<Transform>> _processSolids;
  int _passLeft = 0;                     // pieces the open pass may still take (0: none open)
  int _takeLimit = 0;                    // how many the next collection may take
  int _shareFrame = -1, _shareLeft = 0;  // the frame whose share is counted, what is left of it
  static std::vector<Batch> _combined;
};

}  // namespace rubble
