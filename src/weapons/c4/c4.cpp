#include "weapons/c4/c4.h"

#include "game/game.h"
#include "input/input_process.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "pool/gfx_effect.h"
#include "pool/pool_manager.h"
#include "presentation/audio_controller.h"
#include "presentation/shake_manager.h"
#include "weapons/c4/c4_manager.h"

namespace rubble {

void C4::Awake() {
  if (!_fj) _fj = sceneObject()->GetComponent<FixedJoint>();
}

void C4::Initialise() {
  _alive = true;
  _stuck = false;
  transform()->SetLocalScale(Vector3::One());
}

void C4::FireWeapon(InputProcess* inputProcess) {
  FireWeaponBase::FireWeapon(inputProcess);
  const WeaponSettings& w = Game::WeaponSettings();
  ExplosionForce = w.C4Settings ? w.C4Settings->ExplosionForce : _explosionForce;
  BlastRadius = w.C4Settings ? w.C4Settings->BlastRadius : _blastRadius;
  // Refused over the interface: not placed, so straight back to the pool.
  if (!_stuck && !sceneObject()->IsDestroying()) Recycle();
}

void C4::_FireWeapon2D(InputProcess* inputProcess) {
  _alive = true;
  Camera* cam = inputProcess ? inputProcess->Camera() : nullptr;
  if (!cam) return;
  StickAlong(cam->ScreenToWorldPoint(Vector3(Input::mousePosition())), Vector3::Forward(), 100);
}

void C4::_FireWeapon3D(InputProcess* inputProcess) {
  _alive = true;
  Camera* cam = inputProcess ? inputProcess->Camera() : nullptr;
  if (!cam) return;
  Ray ray = cam->ScreenPointToRay(Vector3(Input::mousePosition()));
  StickAlong(ray.origin, ray.direction, 1000);
  if (_stuck) transform()->SetLocalScale(Vector3::One() * _perspectiveScale);
}

void C4::StickAlong(const Vector3& origin, const Vector3& direction, float length) {
  RaycastHit hit;
  if (!Physics::Raycast(origin, direction, hit, length, _blastHitLayerMask,
                        QueryTriggerInteraction::Ignore)) {
    sceneObject()->Destroy();  // nothing there to stick to
    return;
  }
  C4Manager::AddC4(this);
  _stuck = true;
  // Flat against the surface, facing out of it, and a child of what it sits on
  // so that it moves with it and goes off with its block.
  transform()->SetPositionAndRotation(hit.point, Quaternion::LookRotation(hit.normal));
  Transform* on = hit.collider->transform();
  transform()->SetParent(on, true);
  if (FixedJoint* joint = _fj.Get())
    joint->SetConnectedBody(on->sceneObject()->GetComponent<Rigidbody>());
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_stickSound);
}

void C4::Unstick() {
  if (FixedJoint* joint = _fj.Get()) joint->SetConnectedBody(nullptr);
  if (transform()->parent()) transform()->SetParent(nullptr, true);
  _stuck = false;
}

void C4::Detonate() {
  if (!_alive) return;
  // Down before the blast: the blast may shatter the block this charge sits
  // on, and the block sets off the charges it carries.
  _alive = false;
  C4Manager::RemoveC4(this);
  Unstick();
  Vector3 at = transform()->position();
  if (ExplosionForce >= 0.01f) Blast(at);
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_explosion);
  ShakeManager::_shakeIntensity += _shakeAmount;
  if (GfxEffect* fx = _blastPsPrefab.Get())
    if (PoolManager* pool = PoolManager::Instance()) {
      GfxEffect* copy = pool->NewObject(fx, at, Quaternion::Identity());
      if (copy)
        copy->transform()->SetLocalScale(copy->transform()->localScale() * (BlastRadius / 100));
    }
  Recycle();
}

}  // namespace rubble
