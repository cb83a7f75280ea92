#include "weapons/gravity/black_hole.h"

#include "game/game.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "pool/gfx_effect.h"
#include "pool/pool_manager.h"

namespace rubble {

void BlackHole::ApplySettings() {
  const auto& s = Game::WeaponSettings().BlackHoleSettings;
  EffectRadius = s ? s->EffectRadius : _effectRadius;
  _maxForce = Force = s ? s->Force : _force;
  _maxDestroyDistance = DestroyDistance = s ? s->DestroyDistance : _destroyDistance;
}

void BlackHole::OwnStep(float) {
  const float L = _length, c = _currentLength;
  if (c <= 0) {
    RestoreCamera();
    Recycle();
    return;
  }
  // A triangle over time that peaks at the settings at half-time; so does
  // the tremble, at L / 40.
  const bool firstHalf = c > L * 0.5f;
  const float k = firstHalf ? 1 - c / L : c / L;
  Force = 2 * k * _maxForce;
  DestroyDistance = 2 * k * _maxDestroyDistance;
  ScaleVortex(0.2f + 1.6f * k);
  if (Transform* cam = CameraTransform())
    cam->SetPosition(_originalPos + Random::insideUnitSphere() * ((firstHalf ? L - c : c) / 20));
}

bool BlackHole::NearTest(Collider* c, float d) {
  if (d > DestroyDistance) return false;
  SceneObject* o = c->sceneObject();
  if (GfxEffect* fx = _destroyEffect.Get())
    if (PoolManager* pool = PoolManager::Instance())
      pool->NewObject(fx, o->transform()->position(), Quaternion::Identity());
  // Pooled objects (cars, projectiles, fireballs) go back to their pool:
  // destroying one would leave a dead copy in its queue. They go at once,
  // any delayed return of their own (a wrecked car's smoke) cancelled, so
  // nothing swallowed lingers or goes back twice.
  Recyclable* pooled = o->GetComponentInParent<Recyclable>();
  if (pooled && pooled != this) {
    pooled->CancelInvoke();
    pooled->Recyclable::Recycle();
  } else if (!pooled) {
    o->Destroy();
  }
  return true;
}

}  // namespace rubble
