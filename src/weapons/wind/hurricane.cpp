/*
 * Runs a storm from firing to its return to the pool. Firing settles the force first and then
 * hands over to the base class. The fixed step afterwards keeps two clocks, one for the storm's
 * age and one for the wait until the next gust, and each gust pushes what one sphere search finds.
 */
#include "weapons/wind/hurricane.h"

#include "game/game.h"
#include "input/input_process.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/time.h"
#include "pool/gfx_effect.h"
#include "pool/pool_manager.h"
#include "presentation/audio_controller.h"

namespace rubble {

namespace {
const Vector3 kStormPosition{0, 16, 0};
}

Hurricane::Hurricane() : _colliders(kMaxColliders) {}

void Hurricane::Initialise() {
  _currentDelay = 0;
  _playTime = 0;
  _ending = false;
}

void Hurricane::FireWeapon(InputProcess* inputProcess) {
  // A settings record takes precedence over the weapon's own _force.
  const auto& record = Game::WeaponSettings().HurricaneSettings;
  Force = record ? record->Force : _force;
  FireWeaponBase::FireWeapon(inputProcess);
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_sound);
}

void Hurricane::_FireWeapon2D(InputProcess*) {
  transform()->SetPosition(kStormPosition);
}

void Hurricane::_FireWeapon3D(InputProcess* inputProcess) {
  RaycastHit hit;
  // The hit only decides whether the storm is placed; where the ray landed has no influence on the
  // position.
  if (inputProcess && inputProcess->Raycast3D(hit)) transform()->SetPosition(kStormPosition);
}

void Hurricane::FixedUpdate() {
  if (_ending) return;
  const float dt = Time::deltaTime();
  _playTime += dt;
  _currentDelay -= dt;
  // The wait has already run out when the first second ends, so the first gust comes on the first
  // step past 1 s.
  if (_currentDelay <= 0 && _playTime > 1 && _playTime < _length) {
    FindBlocks();
    _currentDelay = _blowDelay;
  }
  if (_playTime > _length) {
    if (ParticleSystem* storm = _particles.Get()) storm->Stop();
    _ending = true;
    Recycle();
  }
}

void Hurricane::FindBlocks() {
  _attackPoint =
      transform()->position() + Vector3(static_cast<float>(Random::Range(-20, 20)), 0, 0);
  int n = Physics::OverlapSphereNonAlloc(_attackPoint, _effectRadius, _colliders.data(),
                                         static_cast<int>(_colliders.size()), _effectLayerMask);
  // Entries from n on may be left over from an earlier gust and must not be read.
  for (int i = 0; i < n; ++i) Addforce(_colliders[static_cast<size_t>(i)]);
  if (GfxEffect* gust = _gustPsPrefab.Get())
    if (PoolManager* pool = PoolManager::Instance())
      pool->NewObject(gust, _attackPoint, Quaternion::Identity());
}

void Hurricane::Addforce(Collider* collider) {
  if (auto* body = collider->sceneObject()->GetComponent<Rigidbody>())
    body->AddForce(Vector3(1, 0, 0) * Force, ForceMode::Acceleration);
}

}  // namespace rubble
