/*
 * Holds the charge's settings, its ending and its capture test. While time remains OwnStep only
 * scales the vortex; once it runs out, it restores the camera, releases the bodies, plays effect
 * and sound, and recycles the weapon. Bodies that NearTest made kinematic depend on that release
 * to move again.
 */
#include "weapons/gravity/antimatter_explosion.h"

#include "game/game.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "pool/gfx_effect.h"
#include "pool/pool_manager.h"
#include "presentation/audio_controller.h"

namespace rubble {

void AntimatterExplosion::ApplySettings() {
  const auto& s = Game::WeaponSettings().AntimatterExplosionSettings;
  EffectRadius = s ? s->EffectRadius : _effectRadius;
  Force = s ? s->SuctionForce : _force;
  ExplosionForce = s ? s->ExplosionForce : _explosionForce;
  // No record holds the capture distance; the template's value decides it.
  SuckedInDistance = _suckedInDistance;
}

void AntimatterExplosion::OwnStep(float) {
  // With a length of 5 the scale is 0.3 at the start and 0.65 at half-time.
  if (_currentLength > 0) {
    // No ramp: only the look swells as the charge builds.
    ScaleVortex(0.3f + 0.7f * (1 - _currentLength / _length));
    return;
  }
  RestoreCamera();
  ExplodeOutPulledInGameObject();
  const Vector3 centre = transform()->position();
  if (GfxEffect* fx = _destroyEffect.Get())
    if (PoolManager* pool = PoolManager::Instance())
      pool->NewObject(fx, centre, Quaternion::Identity());
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_explosion);
  Recycle();
}

bool AntimatterExplosion::NearTest(Collider* c, float d) {
  Rigidbody* rb = FindBody(c);
  if (!rb || d > SuckedInDistance) return false;
  c->sceneObject()->transform()->SetPosition(transform()->position());
  rb->SetIsKinematic(true);
  return true;
}

void AntimatterExplosion::ExplodeOutPulledInGameObject() {
  Physics::OverlapSphereNonAlloc(transform()->position(), 2 * EffectRadius, _blown,
                                 _effectLayerMask);
  for (Collider* c : _blown) {
    Rigidbody* rb = FindBody(c);
    if (!rb) continue;
    // Must come before the push, since a kinematic body ignores forces.
    rb->SetIsKinematic(false);
    // A captured body sits on the centre and has no outward direction, so a random one is drawn.
    Vector2 dir = Random::insideUnitCircle().Normalized();
    rb->AddForce(Vector3(dir.x, dir.y, 0) * (ExplosionForce * 0.5f), ForceMode::Impulse);
  }
}

}  // namespace rubble
