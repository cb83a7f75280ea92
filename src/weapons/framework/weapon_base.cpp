/*
 * Blast collects the colliders in a sphere and treats them in two ways: a block shatters and its
 * child bodies are handled, while any other collider is resolved to a body by FindBody. In both
 * cases CheckDisintegrate goes first and AddExplosionForce pushes what it did not destroy.
 * _destroyedPieces is emptied at the start of each blast and keeps one object from being destroyed
 * twice in it.
 */
#include "weapons/framework/weapon_base.h"

#include <algorithm>

#include "city/building_block.h"
#include "city/debris_manager.h"
#include "platform/physics.h"
#include "pool/gfx_effect.h"
#include "pool/pool_manager.h"
#include "presentation/sky_changer.h"
#include "weapons/traffic/car.h"

namespace rubble {

void WeaponBase::Recycle() {
  if (_delayRecycling >= 0.001f)
    Invoke(&WeaponBase::CallBaseRecycle, _delayRecycling);
  else
    Recyclable::Recycle();
}

// The delayed half of Recycle. It calls the base directly, because going through Recycle again
// would only schedule another delay.
void WeaponBase::CallBaseRecycle() {
  Recyclable::Recycle();
}

void WeaponBase::SetSkyColour() {
  SkyChanger::LightUpdate(_lightIntensity, _skyColour, _maxIntensity);
}

Rigidbody* WeaponBase::FindBody(Collider* c) const {
  if (!c) return nullptr;
  if (sceneObject()->layer() == Layers::Piece) {
    Rigidbody* body = nullptr;
    if (DebrisManager* map = DebrisManager::Instance()) map->TryGetPiece(c->sceneObject(), body);
    return body;
  }
  return c->sceneObject()->GetComponent<Rigidbody>();
}

void WeaponBase::Blast(const Vector3& blastPosition) {
  ClearDestroyedPieces();
  _blastHits = Physics::OverlapSphere(blastPosition, BlastRadius, _blastHitLayerMask,
                                      QueryTriggerInteraction::UseGlobal);
  Vector3 w = transform()->position();
  for (Collider* c : _blastHits) {
    SceneObject* o = c->sceneObject();
    if (o->layer() == Layers::Block) {
      BuildingBlock* block = o->GetComponent<BuildingBlock>();
      if (!block) continue;  // a block-layer collider must carry a block
      block->Shatter(0);
      // The hits were gathered before the shatter, so the pieces are reached through the block's
      // own list.
      for (auto& ref : block->_childRigidbodies)
        if (Rigidbody* r = ref.Get())
          if (!CheckDisintegrate(r, w)) AddExplosionForce(r, blastPosition);
      continue;
    }
    Rigidbody* r = FindBody(c);
    if (!r) continue;
    bool car = o->layer() == Layers::Car;
    // Distance minus radius: a car inside the blast is stopped and thrown, and
    // explodes when it lands hard, not from the blast itself.
    if (car)
      if (Car* hit = o->GetComponent<Car>())
        hit->Impact(Vector3::Distance(w, o->transform()->position()) - BlastRadius);
    // A car is pushed from one unit lower, which tilts the force upwards.
    if (!CheckDisintegrate(r, w))
      AddExplosionForce(r, car ? blastPosition - Vector3(0, 1, 0) : blastPosition);
  }
}

bool WeaponBase::CheckDisintegrate(Rigidbody* r, const Vector3& srcPos) {
  if (!r) return false;
  SceneObject* o = r->sceneObject();
  int layer = o->layer();
  if (layer != Layers::Piece && layer != Layers::Default && layer != Layers::Block) return false;
  if (Vector3::Distance(srcPos, r->transform()->position()) > _disintegrateRadius) return false;
  if (std::find(_destroyedPieces.begin(), _destroyedPieces.end(), o) != _destroyedPieces.end())
    return false;
  _destroyedPieces.push_back(o);
  o->Destroy();
  if (GfxEffect* debris = _debrisPsPrefab.Get())
    if (PoolManager* pool = PoolManager::Instance())
      pool->NewObject(debris, r->transform()->position(), Quaternion::Identity());
  return true;
}

void WeaponBase::AddExplosionForce(Rigidbody* r, const Vector3& blastPosition) {
  if (r) r->AddExplosionForce(ExplosionForce, blastPosition, BlastRadius, 0, ForceMode::Force);
}

}  // namespace rubble
