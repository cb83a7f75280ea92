/*
 * Ends a bullet at its first contact, leaving a pooled puff at the hit point.
 */
#include "weapons/planes/bullet.h"

#include "platform/physics.h"
#include "pool/gfx_effect.h"
#include "pool/pool_manager.h"

namespace rubble {

void Bullet::OnCollisionEnter(const Collision& collision) {
  // Further contacts may arrive while destruction is pending; they must not add puffs.
  if (sceneObject()->IsDestroying()) return;
  if (GfxEffect* puff = _hitPsPrefab.Get())
    if (PoolManager* pool = PoolManager::Instance()) {
      Vector3 at =
          collision.contactCount() > 0 ? collision.GetContact(0).point : transform()->position();
      pool->NewObject(puff, at, Quaternion::Identity());
    }
  sceneObject()->Destroy();
}

}  // namespace rubble
