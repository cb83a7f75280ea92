/*
 * Destroys piece-layer objects that enter the trigger, with a puff where each was if the gap
 * allows.
 */
#include "city/debris_edge.h"

#include "platform/physics.h"
#include "platform/time.h"
#include "pool/pool_manager.h"
#include "pool/recyclable.h"

namespace rubble {

void DebrisEdge::OnTriggerEnter(Collider* other) {
  if (!other) return;
  SceneObject* o = other->sceneObject();
  if (o->layer() != Layers::Piece) return;
  if (Recyclable* dust = _dustPrefab.Get(); dust && Time::time() - _lastPuff >= _puffGap)
    if (PoolManager* pool = PoolManager::Instance()) {
      pool->NewObject(dust, o->transform()->position(), Quaternion::Identity());
      _lastPuff = Time::time();
    }
  // The piece goes even when no puff plays; only a played puff restarts the gap.
  o->Destroy();
}

}  // namespace rubble
