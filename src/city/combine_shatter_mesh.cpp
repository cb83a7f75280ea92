/*
 * Merges rubble that has come to rest into a few large meshes and, when _lifetime is above zero,
 * fades the old ones. A repeating timer opens a pass in CombineShatteredMesh, and LateUpdate
 * carries it on over later frames. Each step takes pieces off the shared waiting list, leaves a
 * collider copy of each, and appends their meshes to the newest batch. _shatteredBuildingMF and
 * the last entry of _combined must name the same mesh, which StartNextMesh keeps true.
 */
#include "city/combine_shatter_mesh.h"

#include <algorithm>
#include <climits>

#include "city/piece_rigidbody.h"
#include "city/rubble_fade.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"
#include "pool/pool_manager.h"
#include "pool/recyclable.h"

namespace rubble {

std::vector<Ref<PieceRigidbody>> CombineShatterMesh::_pieceRigidbodies;
std::vector<CombineShatterMesh::Batch> CombineShatterMesh::_combined;
bool CombineShatterMesh::_mergeEnabled = true;
float CombineShatterMesh::_lifetime = 0;
// The waiting list outlives scene loads (its dead entries are skipped).
static const bool kMergeReset = Statics::Register(StaticLifetime::Run, [] {
  CombineShatterMesh::_pieceRigidbodies.clear();
  CombineShatterMesh::_lifetime = 0;
});

// The two arrays run side by side: slot i holds a piece's mesh filter and its solid copy.
// _combined is static, so batches from an earlier instance are dropped here.
void CombineShatterMesh::Awake() {
  _processMeshFilters.assign(static_cast<size_t>(std::max(_batchProcessMerge, 1)),
                             Ref<MeshFilter>());
  _processSolids.assign(_processMeshFilters.size(), Ref<Transform>());
  _combined.clear();
  if (_shatteredBuildingMF) _combined.push_back({_shatteredBuildingMF});
  InvokeRepeating(&CombineShatterMesh::CombineShatteredMesh, _repeatCheckDelay, _repeatCheckDelay);
}

int CombineShatterMesh::CombinedMeshCount() {
  int n = 0;
  for (const Batch& b : _combined)
    if (MeshFilter* mf = b.mesh.Get()) n += mf->sharedMesh && mf->sharedMesh->vertexCount() > 0;
  return n;
}

size_t CombineShatterMesh::CombinedVertexCount() {
  size_t v = 0;
  for (const Batch& b : _combined)
    if (MeshFilter* mf = b.mesh.Get(); mf && mf->sharedMesh) v += mf->sharedMesh->vertexCount();
  return v;
}

std::shared_ptr<Mesh> CombineShatterMesh::CurrentMesh() {
  MeshFilter* mf = _shatteredBuildingMF.Get();
  if (!mf) return nullptr;
  if (!mf->sharedMesh) mf->SetMesh(std::make_shared<Mesh>());
  return mf->sharedMesh;
}

// The holder is made when a batch first needs it. The batch's mesh must be alive, as it becomes
// the parent.
Transform* CombineShatterMesh::SolidHolder(Batch& batch) {
  if (!batch.solid)
    batch.solid = SceneObject::Create("solid rubble", batch.mesh->transform())->transform();
  return batch.solid.Get();
}

Transform* CombineShatterMesh::LeaveSolid(PieceRigidbody* piece) {
  Collider* collider = piece->sceneObject()->GetComponent<Collider>();
  if (!collider) return nullptr;
  Transform* holder = SolidHolder(Current());
  SceneObject* solid = SceneObject::Create("piece", holder);
  solid->SetLayer(piece->sceneObject()->layer());
  Transform* from = collider->transform();
  solid->transform()->SetPositionAndRotation(from->position(), from->rotation());
  // Dividing by the holder's scale keeps the world size: a collider of scale 2 under a holder of
  // scale 4 gets 0.5.
  Vector3 scale = from->lossyScale(), under = holder->lossyScale();
  solid->transform()->SetLocalScale({scale.x / under.x, scale.y / under.y, scale.z / under.z});
  collider->CopyTo(solid);
  return solid->transform();
}

// Needs at least one batch; the merge steps check _shatteredBuildingMF first, whose batch is the
// last one.
CombineShatterMesh::Batch& CombineShatterMesh::Current() {
  return _combined.back();
}

void CombineShatterMesh::StartNextMesh() {
  MeshRenderer* previous = _shatteredBuildingMF->sceneObject()->GetComponent<MeshRenderer>();
  SceneObject* next = SceneObject::Create("mesh");
  auto* renderer = next->AddComponent<MeshRenderer>();
  if (previous) renderer->sharedMaterial = previous->sharedMaterial;
  // Keeping the world pose leaves the new object at the identity, which FinishAddingMesh counts
  // on.
  next->transform()->SetParent(transform(), true);
  _shatteredBuildingMF = next->AddComponent<MeshFilter>();
  _combined.push_back({_shatteredBuildingMF});
}

int CombineShatterMesh::GetBatchMeshMergeProcess() {
  int count = 0;
  const int capacity = std::min(_takeLimit, static_cast<int>(_processMeshFilters.size()));
  if (capacity <= 0) return 0;
  auto& list = _pieceRigidbodies;
  // Newest registrations first. Taken and dead entries are cleared during the
  // walk and squeezed out once at the end, keeping the order of the rest.
  for (size_t k = list.size(); k-- > 0;) {
    PieceRigidbody* piece = list[k].Get();
    if (!piece || piece->IsDestroying()) {
      list[k].Reset();
      continue;
    }
    // A piece that is not at rest stays listed for a later walk.
    if (!piece->IsRestingAfterMoved()) continue;
    _processMeshFilters[static_cast<size_t>(count)] =
        piece->sceneObject()->GetComponent<MeshFilter>();
    list[k].Reset();
    // Copied before the piece leaves the physics, since LeaveSolid reads its collider.
    _processSolids[static_cast<size_t>(count)] = LeaveSolid(piece);
    piece->RemoveFromPhysics();
    if (++count == capacity) break;
  }
  ForgetGone();
  return count;
}

void CombineShatterMesh::ForgetGone() {
  std::erase_if(_pieceRigidbodies, [](const Ref<PieceRigidbody>& r) { return !r; });
}

void CombineShatterMesh::CombineShatteredMesh() {
  if (!_mergeEnabled || !_shatteredBuildingMF) return;
  // With a lifetime of 40 seconds, a batch accepts rubble for 10 seconds from its first merge. An
  // oldest below 0 marks a batch that has taken nothing yet.
  const double now = Time::time();
  // Rubble that may fade goes in batches of a quarter lifetime each.
  if (_lifetime > 0 && Current().oldest >= 0 && now - Current().oldest >= _lifetime / 4)
    StartNextMesh();
  _passLeft = _batchProcessMerge;
  MergeSome(now);
  FadeOldRubble();
}

void CombineShatterMesh::LateUpdate() {
  if (_passLeft > 0 && _mergeEnabled && _shatteredBuildingMF) MergeSome(Time::time());
}

// _passLeft limits the pass and _shareLeft the frame. With 50 for the pass and 20 a frame, it
// takes 20, 20 and 10 over three frames, if enough pieces rest. The timer and LateUpdate draw on
// the same share when they run in one frame.
void CombineShatterMesh::MergeSome(double now) {
  if (const int frame = Time::frameCount(); frame != _shareFrame) {
    _shareFrame = frame;
    _shareLeft = _mergesPerFrame > 0 ? _mergesPerFrame : INT_MAX;
  }
  _takeLimit = std::min(_passLeft, _shareLeft);
  if (_takeLimit <= 0) return;
  const int n = GetBatchMeshMergeProcess();
  _shareLeft -= n;
  // A walk that took fewer than it could has seen every resting piece.
  _passLeft = n < _takeLimit ? 0 : _passLeft - n;
  if (n > 0) MergeInto(n, now);
}

void CombineShatterMesh::MergeInto(int n, double now) {
  std::shared_ptr<Mesh> mesh = CurrentMesh();
  if (!mesh) return;
  size_t v = mesh->vertexCount();
  // One entry more than there are pieces; FinishAddingMesh passes on the count, so the spare is
  // not appended.
  std::vector<CombineInstance> combine(static_cast<size_t>(n) + 1);
  int s = 0, i = 0;
  for (; i < n; ++i) {
    MeshFilter* piece = _processMeshFilters[static_cast<size_t>(i)].Get();
    if (!piece || !piece->sharedMesh) break;
    v += piece->sharedMesh->vertexCount();
    // The piece that would reach the limit opens the next mesh. If piece 3 of 5 (counted from 0)
    // does so, pieces 0 to 2 are appended to the old mesh, and combine restarts with three
    // entries: pieces 3 and 4 and the spare. s is the piece that now sits at entry 0.
    if (v >= kMaxVertices) {
      combine.resize(static_cast<size_t>(i - s + 1));
      FinishAddingMesh(i - s, combine);
      Stamp(Current(), now);
      StartNextMesh();
      combine.assign(static_cast<size_t>(n - i + 1), CombineInstance{});
      s = i;
      v = piece->sharedMesh->vertexCount();
    }
    // Read from right to left: piece space to world, then world to the space of the combined mesh.
    combine[static_cast<size_t>(i - s)] = {piece->sharedMesh,
                                           _shatteredBuildingMF->transform()->worldToLocalMatrix() *
                                               piece->transform()->localToWorldMatrix()};
    piece->sceneObject()->SetActive(false);
    // Its solid copy goes with the mesh it joins.
    if (Transform* solid = _processSolids[static_cast<size_t>(i)].Get())
      if (Transform* holder = SolidHolder(Current()); solid->parent() != holder)
        solid->SetParent(holder, true);
  }
  FinishAddingMesh(i - s, combine);
  Stamp(Current(), now);
}

// oldest is set once and decides when a batch closes; newest moves with each merge and decides
// when it fades.
void CombineShatterMesh::Stamp(Batch& batch, double now) {
  if (batch.oldest < 0) batch.oldest = now;
  batch.newest = now;
}

void CombineShatterMesh::FinishAddingMesh(int originalMeshIndex,
                                          std::vector<CombineInstance>& combine) {
  if (originalMeshIndex != static_cast<int>(combine.size()) - 1)
    Log::Warning(
        "originalMeshIndex != combine.Length -1: a merge stopped at a piece without a mesh; "
        "the rubble merged so far is kept");
  // Combined-mesh objects sit at the identity, so what they hold stays put
  // and the pieces go after it: only the new vertices are worked out.
  CurrentMesh()->AppendMeshes(combine, static_cast<size_t>(originalMeshIndex));
}

void CombineShatterMesh::FadeOldRubble() {
  if (_lifetime <= 0) return;
  std::erase_if(_combined, [](const Batch& b) { return !b.mesh; });
  const double now = Time::time();
  bool any = false;
  for (Batch& b : _combined) {
    // The age counts from the last merge, so no piece goes before its full lifetime unless it
    // touches older rubble. An empty batch is not doomed.
    b.doomed = !b.fading && b.newest >= 0 && now - b.newest >= _lifetime;
    any |= b.doomed;
  }
  if (!any) return;
  // Newer rubble lying on or in what goes would be left hanging: it goes too.
  for (bool grew = true; grew;) {
    // Sweeps repeat because a batch doomed late may touch one already passed. If A is doomed, B
    // touches A, and C, listed before B, touches only B, the first sweep dooms B and the second C.
    grew = false;
    for (Batch& b : _combined) {
      if (b.doomed || b.fading || b.newest < 0) continue;
      for (const Batch& d : _combined)
        if (d.doomed && Touches(b, d)) {
          b.doomed = grew = true;
          break;
        }
    }
  }
  // New rubble needs a mesh of its own; StartNextMesh may move the batches.
  if (!_combined.empty() && Current().doomed) StartNextMesh();
  for (Batch& b : _combined)
    if (b.doomed) Fade(b);
}

// Works from coarse to fine: whole batches, then each solid of one against the other's bounds,
// then pairs of solids. Bounds are compared, not shapes, so a near miss can count as a touch.
bool CombineShatterMesh::Touches(const Batch& a, const Batch& b) {
  const Transform* solidA = a.solid.Get();
  const Transform* solidB = b.solid.Get();
  const Bounds reach = WorldBounds(b);
  if (!solidA || !solidB || !WorldBounds(a).Intersects(reach)) return false;
  for (int i = 0; i < solidA->childCount(); ++i) {
    const Collider* pa = solidA->GetChild(i)->sceneObject()->GetComponent<Collider>();
    if (!pa || !pa->bounds().Intersects(reach)) continue;
    for (int k = 0; k < solidB->childCount(); ++k) {
      const Collider* pb = solidB->GetChild(k)->sceneObject()->GetComponent<Collider>();
      if (pb && pa->bounds().Intersects(pb->bounds())) return true;
    }
  }
  return false;
}

// The batch's mesh must be alive; FadeOldRubble erases dead batches before measuring the rest.
Bounds CombineShatterMesh::WorldBounds(const Batch& batch) {
  const auto* renderer = batch.mesh->sceneObject()->GetComponent<MeshRenderer>();
  return renderer ? renderer->bounds() : Bounds();
}

void CombineShatterMesh::Fade(Batch& batch) {
  // With doomed cleared and fading set, later passes neither doom this batch again nor spread from
  // it.
  batch.doomed = false;
  batch.fading = true;
  // Without its solid copies, whatever still moves on it falls.
  if (Transform* solid = batch.solid.Get()) solid->sceneObject()->Destroy();
  const Bounds bounds = WorldBounds(batch);
  if (Recyclable* dust = _dustPrefab.Get())
    if (PoolManager* pool = PoolManager::Instance())
      for (int x = -1; x <= 1; ++x)
        for (int z = -1; z <= 1; ++z) {
          // Nine puffs in a 3 by 3 grid: with an x extent of 10 they stand at -6, 0 and 6 from the
          // centre, half a unit above the bottom.
          Vector3 at = bounds.center + Vector3(bounds.extents.x * 0.6f * static_cast<float>(x), 0,
                                               bounds.extents.z * 0.6f * static_cast<float>(z));
          at.y = bounds.Min().y + 0.5f;
          pool->NewObject(dust, at, Quaternion::Identity());
        }
  auto* fade = batch.mesh->sceneObject()->AddComponent<RubbleFade>();
  // The full height plus half a unit: rubble 4 high gives 4.5.
  fade->_depth = bounds.Size().y + 0.5f;
}

}  // namespace rubble
