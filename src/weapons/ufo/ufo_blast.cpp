/*
 * Moves the pooled blast by hand each physics step and turns its first contact into one explosion,
 * with _alive as the latch that Initialise sets again.
 */
#include "weapons/ufo/ufo_blast.h"

#include "platform/physics.h"
#include "platform/time.h"
#include "pool/gfx_effect.h"
#include "pool/pool_manager.h"
#include "presentation/audio_controller.h"
#include "presentation/shake_manager.h"

namespace rubble {

void UFOBlast::FixedUpdate() {
  // The path follows the blast's own up axis; the UFO spawns it unrotated, so that is straight
  // down, half a unit per 0.02 s step.
  transform()->SetPosition(transform()->position() -
                           transform()->up() * (Time::fixedDeltaTime() * 25));
}

void UFOBlast::OnCollisionEnter(const Collision& collision) {
  if (!_alive) return;
  _alive = false;
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_explosion);
  // A force below 0.01 skips only the blast itself; sound, effect and shake still happen.
  if (ExplosionForce >= 0.01f && collision.contactCount() > 0) Blast(collision.GetContact(0).point);
  if (GfxEffect* fx = _blastPsPrefab.Get())
    if (PoolManager* pool = PoolManager::Instance())
      pool->NewObject(fx, transform()->position(), Quaternion::Identity());
  ShakeManager::_shakeIntensity += _shakeAmount;
  Recycle();
}

}  // namespace rubble
