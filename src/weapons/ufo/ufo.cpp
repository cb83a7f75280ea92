/*
 * Runs the saucer's flight as a two-phase motion driven by _shootTimer. Firing plays a sound, and
 * the aiming overrides place the root object above the tapped point. From then on FixedUpdate
 * moves only the mesh: while the timer is above 0 it approaches and hovers, afterwards it departs.
 * Fire is called from the hover, and both the departure and a hit end in Recycle. Initialise
 * undoes what a flight changed, so the same object can fly again.
 */
#include "weapons/ufo/ufo.h"

#include "game/game.h"
#include "input/input_process.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"
#include "pool/pool_manager.h"
#include "presentation/audio_controller.h"
#include "weapons/ufo/ufo_blast.h"
#include "weapons/ufo/ufo_destroyed.h"

namespace rubble {
namespace {
void Play(const std::shared_ptr<const AudioClip>& clip) {
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(clip);
}
}  // namespace

void UFO::Awake() {
  _originalShootTimer = _shootTimer;
  // Fire compares against half of this total: with the default timer of 1 and a maximum of 0 it
  // becomes 1, so the shot falls due below 0.5.
  _shootTimerMax += _shootTimer;
  if (Transform* l = _leftSpinner.Get()) _originalLeftSpinnerRotation = l->localRotation();
  if (Transform* r = _rightSpinner.Get()) _originalRightSpinnerRotation = r->localRotation();
}

void UFO::Initialise() {
  _moveSpeed = 0;
  _fired = false;
  // The hover counts this timer down, so each flight needs the value saved in Awake; left at 0 or
  // less, the saucer would skip straight to its departure.
  _shootTimer = _originalShootTimer;
  if (Transform* body = _ufoMesh.Get())
    if (Transform* start = _startPos.Get())
      body->SetPositionAndRotation(start->position(), start->rotation());
  if (Transform* l = _leftSpinner.Get()) l->SetLocalRotation(_originalLeftSpinnerRotation);
  if (Transform* r = _rightSpinner.Get()) r->SetLocalRotation(_originalRightSpinnerRotation);
}

void UFO::FireWeapon(InputProcess* inputProcess) {
  FireWeaponBase::FireWeapon(inputProcess);
  Play(_sound);  // also when the base step refused
}

void UFO::_FireWeapon2D(InputProcess* inputProcess) {
  Camera* cam = inputProcess ? inputProcess->Camera() : nullptr;
  if (!cam) return;
  // Only x comes from the pointer; height 14 and depth 0 are fixed for the side view.
  Vector3 p = cam->ScreenToWorldPoint(Vector3(Input::mousePosition()));
  transform()->SetPosition({p.x, 14, 0});
}

void UFO::_FireWeapon3D(InputProcess* inputProcess) {
  RaycastHit hit;
  if (inputProcess && inputProcess->Raycast3D(hit))
    transform()->SetPosition({hit.point.x, 14, hit.point.z});
}

void UFO::FixedUpdate() {
  const float t = Time::fixedDeltaTime();
  _spin1 += t * 200;
  _spin2 -= t * 200;
  if (Transform* l = _leftSpinner.Get())
    l->SetLocalRotation(Quaternion::AngleAxis(_spin1, {0, 1, 0}));
  if (Transform* r = _rightSpinner.Get())
    r->SetLocalRotation(Quaternion::AngleAxis(_spin2, {0, 1, 0}));
  Transform* body = _ufoMesh.Get();
  Transform* fire = _firePos.Get();
  Transform* end = _endPos.Get();
  if (!body || !fire || !end) return;
  if (_shootTimer > 0) {
    // Approach and hover: the body keeps its own x.
    Vector3 p = body->position();
    Vector3 target{p.x, fire->position().y, fire->position().z};
    // Each step closes a share of the remaining gap (4% at a 0.02 s step), so the body slows as it
    // nears and never lands exactly; the 0.02 distance below counts as arrival.
    body->SetPosition(Vector3::Lerp(p, target, Mathf::Clamp01(2 * t)));
    body->SetRotation(Quaternion::Lerp(body->rotation(), fire->rotation(), Mathf::Clamp01(2 * t)));
    if (Vector3::Distance(body->position(), target) < 0.02f) {
      // The timer runs only once the body has arrived, so a longer approach doesn't shorten the
      // hover.
      _shootTimer -= t;
      body->SetPosition(target);
      Fire();
    }
    return;
  }
  // _moveSpeed starts at 0 and gains one per second up to about 1, so the departure eases in from
  // a standstill.
  body->SetPosition(
      Vector3::Lerp(body->position(), end->position(), Mathf::Clamp01(t * _moveSpeed)));
  body->SetRotation(
      Quaternion::Lerp(body->rotation(), end->rotation(), Mathf::Clamp01(t * _moveSpeed)));
  if (_moveSpeed < 1) _moveSpeed += t;
  if (Vector3::Distance(body->position(), end->position()) < 0.02f) Recycle();
}

void UFO::Fire() {
  // The timer keeps falling after the shot, so _fired is what limits a flight to one blast.
  if (_fired || _shootTimer >= _shootTimerMax * 0.5f) return;
  Play(_shootSound);
  // The type needs its namespace here, because inside this class the plain name finds the
  // UFOBlast() method.
  rubble::UFOBlast* blast = nullptr;
  if (PoolManager* pool = PoolManager::Instance())
    if (rubble::UFOBlast* prefab = _ufoBlast.Get())
      blast = pool->NewObject(prefab, _ufoMesh->position(), Quaternion::Identity());
  if (blast) {
    // The settings record wins over the weapon's own values, which serve only when there is no
    // record.
    const auto& s = Game::WeaponSettings().UFOSettings;
    blast->ExplosionForce = s ? s->ExplosionForce : _explosionForce;
    blast->BlastRadius = s ? s->BlastRadius : _blastRadius;
  }
  // Set even when no blast could be made, so a missing pool or prefab doesn't replay the sound on
  // every later step.
  _fired = true;
}

void UFO::UFOBlasted(const Vector3& pos) {
  if (!sceneObject()->activeInHierarchy()) return;
  if (PoolManager* pool = PoolManager::Instance())
    if (UfoDestroyed* fx = _ufoDestroyedVisualEffect.Get())
      pool->NewObject(fx, pos, Quaternion::Identity());
  if (_ufoDestroyedDebrisEffect)
    Instantiate(*_ufoDestroyedDebrisEffect, pos, Quaternion::Identity());
  Play(_ufoDestroyedSoundEffect);
  Recycle();  // a blast already released keeps falling
}

}  // namespace rubble
