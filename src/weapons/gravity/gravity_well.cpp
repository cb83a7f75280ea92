/*
 * Runs a timed pull around a point. FireWeapon loads the settings, has the base class place the
 * weapon and starts _currentLength. FixedUpdate then calls the subclass's OwnStep, counts down,
 * and runs FindBlocks at each _countToApplyForce interval. FindBlocks shatters blocks and offers
 * other colliders to NearTest before pulling them. Ending the weapon is left to OwnStep, which
 * sees the time run out.
 */
#include "weapons/gravity/gravity_well.h"

#include "city/building_block.h"
#include "input/input_process.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/time.h"
#include "presentation/audio_controller.h"

namespace rubble {

void GravityWell::Initialise() {
  _currentCount = 0;
  ScaleVortex(0);
}

void GravityWell::FireWeapon(InputProcess* inputProcess) {
  ApplySettings();
  _inputProcess = inputProcess;
  FireWeaponBase::FireWeapon(inputProcess);
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_sound);
  // The black hole's tremble is an offset from this position, so the shakes do not add up.
  if (Transform* cam = CameraTransform()) _originalPos = cam->position();
  _currentLength = _length;
}

void GravityWell::_FireWeapon2D(InputProcess* inputProcess) {
  _inputProcess = inputProcess;
  Camera* cam = inputProcess ? inputProcess->Camera() : nullptr;
  if (!cam) return;
  Vector3 p = cam->ScreenToWorldPoint(Vector3(Input::mousePosition()));
  transform()->SetPosition({p.x, p.y, 0});
}

void GravityWell::_FireWeapon3D(InputProcess* inputProcess) {
  RaycastHit hit;
  // Empty sky: the weapon works where the pool put it.
  if (inputProcess && inputProcess->Raycast3D(hit))
    transform()->SetPosition(hit.point + Vector3(0, 5, 0));
}

void GravityWell::FixedUpdate() {
  const float dt = Time::fixedDeltaTime();
  // Runs before the countdown, so the first step after firing sees the full _length.
  OwnStep(dt);
  _currentLength -= dt;
  _currentCount += dt;
  if (_currentCount >= _countToApplyForce) {
    // Not in the step that recycled the weapon: a search then would catch
    // again what the antimatter has just let go, and hold it for good.
    if (sceneObject()->activeInHierarchy()) FindBlocks();
    _currentCount = 0;
  }
}

void GravityWell::FindBlocks() {
  const Vector3 centre = transform()->position();
  Physics::OverlapSphereNonAlloc(centre, EffectRadius, _found, _effectLayerMask);
  for (Collider* c : _found) {
    SceneObject* o = c->sceneObject();
    if (!o || o->IsDestroying()) continue;
    float d = Vector3::Distance(centre, o->transform()->position());
    if (o->layer() == Layers::Block) {
      // At distance 0 any strength above 0 shatters (the quotient is infinite).
      BuildingBlock* block = o->GetComponent<BuildingBlock>();
      // A strength of 2 shatters a block 1.5 away but not one 3 away.
      if (block && Force / d > 1) block->Shatter(Random::Range(0, 3));
      continue;
    }
    if (NearTest(c, d)) continue;
    if (Rigidbody* rb = FindBody(c)) {
      Vector3 towards = (centre - rb->transform()->position()).Normalized();
      // The pull is equally strong at any distance, and Acceleration mode ignores mass, so heavy
      // and light bodies gain speed alike.
      rb->AddForce(towards * Force, ForceMode::Acceleration);
    }
  }
}

Transform* GravityWell::CameraTransform() const {
  InputProcess* input = _inputProcess.Get();
  Camera* cam = input ? input->Camera() : nullptr;
  return cam ? cam->transform() : nullptr;
}

void GravityWell::RestoreCamera() {
  if (Transform* cam = CameraTransform()) cam->SetPosition(_originalPos);
}

void GravityWell::ScaleVortex(float scale) {
  if (Transform* v = _vortex.Get()) v->SetLocalScale(Vector3::One() * scale);
}

}  // namespace rubble
