/*
 * Takes a canister from firing to its burst. The two aiming methods turn the pointer into a drop
 * position and a burst height and pass them to Launch, which raises _launched; after that,
 * whichever of Update and a collision comes first calls Detonate. Initialise has to run before
 * each shot, since it lowers the flag and reads the bomblet count.
 */
#include "weapons/cluster/clusterbomb.h"

#include "game/game.h"
#include "input/input_process.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "pool/gfx_effect.h"
#include "pool/pool_manager.h"
#include "presentation/audio_controller.h"

namespace rubble {

void Clusterbomb::Initialise() {
  const WeaponSettings& w = Game::WeaponSettings();
  BombsToSpawn = w.ClusterBombSettings ? w.ClusterBombSettings->BombsToSpawn : _bombsToSpawn;
  _launched = false;
}

void Clusterbomb::FireWeapon(InputProcess* inputProcess) {
  FireWeaponBase::FireWeapon(inputProcess);
  // Refused (pointer over the interface) or nothing to aim at: straight back.
  if (!_launched) Recycle();
}

void Clusterbomb::_FireWeapon2D(InputProcess* inputProcess) {
  Camera* cam = inputProcess ? inputProcess->Camera() : nullptr;
  if (!cam) return;
  float x = cam->ScreenToWorldPoint(Vector3(Input::mousePosition())).x;
  Launch({x, _dropHeight, 0}, _burstHeight);
}

void Clusterbomb::_FireWeapon3D(InputProcess* inputProcess) {
  RaycastHit hit;
  if (!inputProcess || !inputProcess->Raycast3D(hit)) return;
  // Both heights count from the tapped point: with the default heights, a tap at y = 3 drops from
  // 23 and bursts below 15.
  Launch(hit.point + Vector3(0, _dropHeight3D, 0), hit.point.y + _burstHeight3D);
}

void Clusterbomb::Launch(const Vector3& position, float burstAt) {
  transform()->SetPosition(position);
  _burstAt = burstAt;
  _launched = true;
  if (auto* rb = sceneObject()->GetComponent<Rigidbody>()) {
    // Velocity and spin are overwritten, not added to, so nothing is left of the canister's
    // earlier motion.
    rb->SetVelocity({0, -5, 0});
    rb->SetAngularVelocity(Random::insideUnitSphere() * 100);
  }
}

void Clusterbomb::Update() {
  if (_launched && transform()->position().y < _burstAt) Detonate();
}

void Clusterbomb::OnCollisionEnter(const Collision&) {
  // A roof in the way: burst there rather than sit on it.
  if (_launched) Detonate();
}

void Clusterbomb::Detonate() {
  // Lowered first, so no later Update or collision can burst the same canister twice.
  _launched = false;
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_explosion);
  PoolManager* pool = PoolManager::Instance();
  if (GfxEffect* fx = _blastPsPrefab.Get(); fx && pool)
    pool->NewObject(fx, transform()->position(), Quaternion::Identity());
  for (int i = 0; i < BombsToSpawn; ++i) FireBomb();
  Recycle();
}

void Clusterbomb::FireBomb() {
  PoolManager* pool = PoolManager::Instance();
  Recyclable* bomb =
      pool ? pool->NewObject(_bombObject.Get(), transform()->position(), Random::rotation())
           : nullptr;
  if (!bomb) return;
  if (auto* rb = bomb->sceneObject()->GetComponent<Rigidbody>()) {
    // The bomblets all start at the canister's own position; these random pushes, up to 500 in
    // strength, are what parts them.
    rb->AddForce(Random::insideUnitSphere() * 500, ForceMode::Force);
    rb->SetDrag(0);
    rb->SetAngularDrag(0);
    rb->AddTorque(Random::insideUnitSphere() * 200, ForceMode::Force);
  }
}

}  // namespace rubble
