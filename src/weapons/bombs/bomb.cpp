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
#include "platform/time.h"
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
  _targetOnSurface = false;
  _targetSurface = nullptr;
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
  if (_launch)
    if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_launch);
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
  // The first surface under the pointer (the facade the player sees), else
  // the play plane.
  RaycastHit hit;
  _targetOnSurface = inputProcess->Raycast3D(hit);
  if (_targetOnSurface) {
    AimAtSurface(hit);
    return;
  }
  Vector3 p = cam->ScreenToWorldPoint(Vector3(Input::mousePosition()));
  _targetPosition = {p.x, p.y, 0};
}

void Bomb::_FireWeapon3D(InputProcess* inputProcess) {
  RaycastHit hit;
  _targetOnSurface = inputProcess && inputProcess->Raycast3D(hit);
  if (_targetOnSurface) AimAtSurface(hit);
}

float Bomb::Radius() const {
  const auto* body = sceneObject()->GetComponent<SphereCollider>();
  return body ? body->radius() * transform()->lossyScale().x : 0;
}

void Bomb::AimAtSurface(const RaycastHit& hit) {
  _targetPosition = hit.point;
  _targetNormal = hit.normal;
  _targetSurface = hit.collider;
}

Vector3 Bomb::AimPoint() const {
  // On a surface the bomb's centre goes to its own radius off it, so it
  // touches the surface at the target whatever the angle it comes in at.
  return _targetOnSurface ? _targetPosition + _targetNormal * Radius() : _targetPosition;
}

void Bomb::FireProjectile() {
  auto* rb = sceneObject()->GetComponent<Rigidbody>();
  if (!rb) return;
  Vector3 v =
      GetVelocityToTarget(AimPoint(), transform()->position(), ProjectileSpeed, Physics::gravity());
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
  Vector3 point = collision.contactCount() > 0 ? collision.GetContact(0).point : Vector3();
  Explode(collision.sceneObject(), collision.contactCount() > 0 ? &point : nullptr);
}

void Bomb::FixedUpdate() {
  // A bomb can cross a thin roof within one physics step; it looks one step
  // ahead along its flight and bursts on what it would pass through.
  if (!_alive) return;
  auto* rb = sceneObject()->GetComponent<Rigidbody>();
  if (!rb || rb->isKinematic()) return;
  Vector3 v = rb->velocity();
  Vector3 at = transform()->position();
  float step = v.Magnitude() * Time::fixedDeltaTime();
  float radius = Radius();
  // Reaching its target on a surface is meeting that surface (a steep fall
  // may only graze a wall there); the meteor keeps to the ground.
  const Collider* surface = _targetSurface.Get();
  if (_targetOnSurface && !_meteor && step > 1e-6f && surface && surface->IsActiveAndEnabled() &&
      !surface->IsDestroying()) {
    Vector3 along = v / v.Magnitude();
    Vector3 aim = AimPoint();
    float t = Mathf::Clamp(Vector3::Dot(aim - at, along), 0.0f, step);
    if (Vector3::Distance(at + along * t, aim) <= 0.5f * radius + 0.05f) {
      transform()->SetPosition(aim);
      Explode(nullptr, &_targetPosition);
      return;
    }
  }
  // Slower than its own size, the contacts catch it; the meteor ploughs on
  // through what it meets and bursts on the thick ground by its own contact.
  if (_meteor || radius <= 0 || step < radius) return;
  LayerMask touches;
  for (int layer = 0; layer < 32; ++layer)
    if (!Physics::GetIgnoreLayerCollision(sceneObject()->layer(), layer))
      touches = touches.With(layer);
  RaycastHit hit;
  if (Physics::SphereCast(at, radius, v / v.Magnitude(), hit, step, touches,
                          QueryTriggerInteraction::Ignore) &&
      hit.collider && hit.collider->sceneObject() != sceneObject()) {
    transform()->SetPosition(at + v / v.Magnitude() * hit.distance);
    Explode(hit.collider->sceneObject(), &hit.point);
  }
}

void Bomb::Explode(SceneObject* other, const Vector3* contact) {
  if (!_alive) return;
  if (_meteor && (!other || other->layer() != Layers::Ground)) return;
  _alive = false;
  if (AudioController* audio = AudioController::Controller.Get()) audio->PlaySound(_explosion);
  if (ExplosionForce >= 0.01f && contact) Blast(*contact);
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
