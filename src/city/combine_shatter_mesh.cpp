#include "city/combine_shatter_mesh.h"

#include <algorithm>

#include "city/piece_rigidbody.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace rubble {

std::vector<Ref<PieceRigidbody>> CombineShatterMesh::_pieceRigidbodies;
std::vector<Ref<MeshFilter>> CombineShatterMesh::_combined;
bool CombineShatterMesh::_mergeEnabled = true;
// The waiting list outlives scene loads (its dead entries are skipped).
static const bool kMergeReset =
    Statics::Register(StaticLifetime::Run, [] { CombineShatterMesh::_pieceRigidbodies.clear(); });

void CombineShatterMesh::Awake() {
  _processMeshFilters.assign(static_cast<size_t>(std::max(_batchProcessMerge, 1)),
                             Ref<MeshFilter>());
  _combined.clear();
  if (_shatteredBuildingMF) _combined.push_back(_shatteredBuildingMF);
  InvokeRepeating(&CombineShatterMesh::CombineShatteredMesh, _repeatCheckDelay, _repeatCheckDelay);
}

int CombineShatterMesh::CombinedMeshCount() {
  int n = 0;
  for (auto& mf : _combined) n += mf && mf->sharedMesh && mf->sharedMesh->vertexCount() > 0;
  return n;
}

size_t CombineShatterMesh::CombinedVertexCount() {
  size_t v = 0;
  for (auto& mf : _combined)
    if (mf && mf->sharedMesh) v += mf->sharedMesh->vertexCount();
  return v;
}

std::shared_ptr<Mesh> CombineShatterMesh::CurrentMesh() {
  MeshFilter* mf = _shatteredBuildingMF.Get();
  if (!mf) return nullptr;
  if (!mf->sharedMesh) mf->SetMesh(std::make_shared<Mesh>());
  return mf->sharedMesh;
}

void CombineShatterMesh::LeaveSolid(PieceRigidbody* piece) {
  Collider* collider = piece->sceneObject()->GetComponent<Collider>();
  if (!collider) return;
  Transform* holder = _solidRubble.Get();
  if (!holder) {
    holder = SceneObject::Create("solid rubble", transform())->transform();
    _solidRubble = holder;
  }
  SceneObject* solid = SceneObject::Create("piece", holder);
  solid->SetLayer(piece->sceneObject()->layer());
  Transform* from = collider->transform();
  solid->transform()->SetPositionAndRotation(from->position(), from->rotation());
  Vector3 scale = from->lossyScale(), under = holder->lossyScale();
  solid->transform()->SetLocalScale({scale.x / under.x, scale.y / under.y, scale.z / under.z});
  collider->CopyTo(solid);
}

int CombineShatterMesh::GetBatchMeshMergeProcess() {
  int count = 0;
  const int capacity = static_cast<int>(_processMeshFilters.size());
  auto& list = _pieceRigidbodies;
  // Newest registrations first. Taken and dead entries are cleared during the
  // walk and squeezed out once at the end, keeping the order of the rest.
  for (size_t k = list.size(); k-- > 0;) {
    PieceRigidbody* piece = list[k].Get();
    if (!piece || piece->IsDestroying()) {
      list[k].Reset();
      continue;
    }
    if (!piece->IsRestingAfterMoved()) continue;
    _processMeshFilters[static_cast<size_t>(count)] =
        piece->sceneObject()->GetComponent<MeshFilter>();
    list[k].Reset();
    LeaveSolid(piece);
    piece->RemoveFromPhysics();
    if (++count == capacity) break;
  }
  list.erase(
      std::remove_if(list.begin(), list.end(), [](const Ref<PieceRigidbody>& r) { return !r; }),
      list.end());
  return count;
}

void CombineShatterMesh::CombineShatteredMesh() {
  if (!_mergeEnabled) return;
  int n = GetBatchMeshMergeProcess();
  if (n == 0) return;
  std::shared_ptr<Mesh> mesh = CurrentMesh();
  if (!mesh) return;
  size_t v = mesh->vertexCount();
  std::vector<CombineInstance> combine(static_cast<size_t>(n) + 1);
  int s = 0, i = 0;
  for (; i < n; ++i) {
    MeshFilter* piece = _processMeshFilters[static_cast<size_t>(i)].Get();
    if (!piece || !piece->sharedMesh) break;
    v += piece->sharedMesh->vertexCount();
    if (v >= kMaxVertices) {
      combine.resize(static_cast<size_t>(i - s + 1));
      FinishAddingMesh(i - s, combine);
      MeshRenderer* previous = _shatteredBuildingMF->sceneObject()->GetComponent<MeshRenderer>();
      SceneObject* next = SceneObject::Create("mesh");
      auto* renderer = next->AddComponent<MeshRenderer>();
      if (previous) renderer->sharedMaterial = previous->sharedMaterial;
      next->transform()->SetParent(transform(), true);
      _shatteredBuildingMF = next->AddComponent<MeshFilter>();
      _combined.push_back(_shatteredBuildingMF);
      combine.assign(static_cast<size_t>(n - i + 1), CombineInstance{});
      s = i;
      v = piece->sharedMesh->vertexCount();
    }
    combine[static_cast<size_t>(i - s)] = {piece->sharedMesh,
                                           _shatteredBuildingMF->transform()->worldToLocalMatrix() *
                                               piece->transform()->localToWorldMatrix()};
    piece->sceneObject()->SetActive(false);
  }
  FinishAddingMesh(i - s, combine);
}

void CombineShatterMesh::FinishAddingMesh(int originalMeshIndex,
                                          std::vector<CombineInstance>& combine) {
  MeshFilter* mf = _shatteredBuildingMF.Get();
  std::shared_ptr<Mesh> old = CurrentMesh();
  combine[static_cast<size_t>(originalMeshIndex)] = {old, mf->transform()->localToWorldMatrix()};
  if (originalMeshIndex != static_cast<int>(combine.size()) - 1)
    Log::Warning(
        "originalMeshIndex != combine.Length -1: a merge stopped at a piece without a mesh; "
        "the rubble merged so far is kept");
  auto fresh = std::make_shared<Mesh>();
  fresh->CombineMeshes(combine, true);
  mf->SetMesh(fresh);
  old->Clear();
}

}  // namespace rubble
