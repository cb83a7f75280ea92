#include "weapons/bombs/bomb.h"

#include <cmath>

#include "game/game.h"
#include "input/input_process.h"
#include "input/projectile_drop_position.h"
#include "platform/input.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "platform/render.h"
#include "platform/text.h"
#include "pool/gfx_effect.h"
#include "pool/pool_manager.h"
#include "presentation/audio_controller.h"
#include "presentation/shake_manager.h"
#include "presentation/sky_changer.h"
#include "weapons/water/water_deform.h"

namespace rubble {
void Bomb::Awake() {
  std::vector<ParticleSystem*> systems;
  sceneObject()->GetComponentsInChildren(systems);
  _particleSystems.assign(systems.begin(), systems.end());
  // Every bomb with a trail gets it back on its next launch, not only meteors.
  if (_trail) _originalTrailParent = _trail->parent();
}

void Bomb::Initialise() {
  _alive = true;
  if (_trail && _originalTrailParent) {
    _trail->SetParent(_originalTrailParent.Get(), false);
    _trail->SetLocalPosition(Vector3::Zero());
    if (auto* trail = _trail->sceneObject()->GetComponent<TrailRenderer>()) trail->Clear();
  }
  PlayParticleEffects();
  ExplosionForce = _explosionForce;
  BlastRadius = _blastRadius;
  ProjectileSpeed = _projectileSpeed;
}

void Bomb::PlayParticleEffects() {
  for (auto& ps : _particleSystems)
    if (ParticleSystem* p = ps.Get()) {
      p->Clear(false);
      p->SetTime(0);
      p->Play(false);
    }
}

void Bomb::ApplySettings() {
  const std::string& name = sceneObject()->name();
  const WeaponSettings& w = Game::WeaponSettings();
  ExplosionForce = _explosionForce;
  BlastRadius = _blastRadius;
  ProjectileSpeed = _projectileSpeed;
  // A record that cannot be read leaves all three at the authored values.
  if (EqualsIgnoreCase(name, "Nuke") && w.NukeSettings) {
    ExplosionForce = w.NukeSettings->ExplosionForce;
    BlastRadius = w.NukeSettings->BlastRadius;
    ProjectileSpeed = w.NukeSettings->ProjectileSpeed;
  } else if (EqualsIgnoreCase(name, "Bomb") && w.BombSettings) {
    ExplosionForce = w.BombSettings->ExplosionForce;
    BlastRadius = w.BombSettings->BlastRadius;
    ProjectileSpeed = w.BombSettings->ProjectileSpeed;
  } else if (EqualsIgnoreCase(name, "Meteor") && w.MeteorSettings) {
    ExplosionForce = w.MeteorSettings->ExplosionForce;
    BlastRadius = w.MeteorSettings->BlastRadius;
  }
}

void Bomb::FireWeapon(InputProcess* inputProcess) {
  sceneObject()->SetTag("Missile");
  ApplySettings();
  FireWeaponBase::FireWeapon(inputProcess);
  if (ProjectileDropPosition* drop = ProjectileDropPosition::Instance())
    transform()->SetPosition(drop->transform()->position());
  if (_fallDirectY) transform()->SetPosition(_targetPosition + transform()->up() * 20);
  FireProjectile();
  if (_meteor) {
    transform()->SetRotation(Random::rotation());
    if (auto* rb = sceneObject()->GetComponent<Rigidbody>()) {
      float a = static_cast<float>(Random::Range(-5, 5));
      float b = static_cast<float>(Random::Range(-5, 5));
      float c = static_cast<float>(Random::Range(-5, 5));
      rb->AddTorque({a, b, c}, ForceMode::Force);
    }
  }
}

void Bomb::_FireWeapon2D(InputProcess* inputProcess) {
  Camera* cam = inputProcess ? inputProcess->Camera() : nullptr;
  if (!cam) return;
  Vector3 p = cam->ScreenToWorldPoint(Vector3(Input::mousePosition()));
  _targetPosition = {p.x, p.y, 0};
}

void Bomb::_FireWeapon3D(InputProcess* inputProcess) {
  RaycastHit hit;
  if (inputProcess && inputProcess->Raycast3D(hit)) _targetPosition = hit.point;
}

void Bomb::FireProjectile() {
  auto* rb = sceneObject()->GetComponent<Rigidbody>();
  if (!rb) return;
  Vector3 v = GetVelocityToTarget(_targetPosition, transform()->position(), ProjectileSpeed,
                                  Physics::gravity());
  rb->SetDrag(0);
  rb->AddForce(v, ForceMode::VelocityChange);
}

Vector3 Bomb::GetVelocityToTarget(const Vector3& target, const Vector3& start, float s,
                                  const Vector3& g) {
  Vector3 delta = target - start;
  float g2 = g.SqrMagnitude();
  if (g2 < 1e-12f) return delta.Normalized() * s;  // no gravity: straight at it
  float b = s * s + Vector3::Dot(delta, g);
  float d = b * b - g2 * delta.SqrMagnitude();
  if (d < 0) {
    // Out of reach: aim at the farthest point on the line to the target that
    // this speed reaches, which is the longest throw towards it.
    Vector3 dir = delta.Normalized();
    delta = dir * (s * s / (std::sqrt(g2) - Vector3::Dot(dir, g)));
    b = s * s + Vector3::Dot(delta, g);
    d = 0;
  }
  float t = std::sqrt(std::fmax(0.0f, 2.0f * (b - std::sqrt(d)) / g2));
  if (t < 1e-4f) return delta.Normalized() * s;
  return delta / t - g * (t / 2);
}

void Bomb::OnCollisionEnter(const Collision& collision) {
  if (!_alive) return;
  SceneObject* other = collision.sceneObject();
  if (_meteor && (!other || other->layer() != Layers::Ground)) return;
  _alive = false;
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_explosion);
  if (ExplosionForce >= 0.01f && collision.contactCount() > 0) Blast(collision.GetContact(0).point);
  if (GfxEffect* fx = _blastPsPrefab.Get())
    if (PoolManager* pool = PoolManager::Instance())
      pool->NewObject(fx, transform()->position(), Quaternion::Identity());
  if (_changeSky) {
    WaterDeform::_nuke = true;
    SkyChanger::_nukeSky = true;
    SkyChanger::_nukeTimer += 20;
  }
  ShakeManager::_shakeIntensity += _shakeAmount;
  if (Transform* trail = _trail.Get()) trail->SetParent(nullptr, true);
  Recycle();
}

}  // namespace rubble
