#include "weapons/cluster/firework.h"

#include "game/game.h"
#include "input/input_process.h"
#include "platform/input.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/time.h"
#include "pool/gfx_effect.h"
#include "pool/pool_manager.h"
#include "presentation/audio_controller.h"

namespace rubble {

void Firework::Awake() {
  _skyColour = Color(2, 0, 0, 1);  // an over-bright red
}

void Firework::Initialise() {
  _explodePoint = static_cast<float>(Random::Range(20, 28));
  _flying = false;
}

// Replaces the shared firing step: it launches even while a UI element is
// selected and records no cooldown of its own.
void Firework::FireWeapon(InputProcess* inputProcess) {
  const WeaponSettings& w = Game::WeaponSettings();
  ExplosionForce = w.FireworkSettings ? w.FireworkSettings->ExplosionForce : _explosionForce;
  BlastRadius = w.FireworkSettings ? w.FireworkSettings->BlastRadius : _blastRadius;
  Camera* cam = inputProcess ? inputProcess->Camera() : nullptr;
  if (!cam) {
    Recycle();
    return;
  }
  Vector3 start;
  if (cam->orthographic) {
    start = {cam->ScreenToWorldPoint(Vector3(Input::mousePosition())).x, _launchHeight, _launchZ};
  } else {
    // The 3D city: under the tapped point; a tap on the sky launches nothing.
    RaycastHit hit;
    if (!inputProcess->Raycast3D(hit)) {
      Recycle();
      return;
    }
    start = {hit.point.x, _launchHeight, hit.point.z};
  }
  transform()->SetPosition(start);
  _flying = true;
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_launchSound);
}

void Firework::Update() {
  if (!_flying) return;
  if (transform()->position().y > _explodePoint) {
    Explode();
    return;
  }
  transform()->Translate({0, _riseSpeed * Time::deltaTime(), 0});
}

void Firework::Explode() {
  _flying = false;
  SetSkyColour();
  Vector3 at = transform()->position();
  if (GfxEffect* fx = _blastPsPrefab.Get())
    if (PoolManager* pool = PoolManager::Instance())
      pool->NewObject(fx, at, Quaternion::Identity());
  if (ExplosionForce >= 0.01f) Blast(at);
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_explosion);
  Recycle();
}

}  // namespace rubble
