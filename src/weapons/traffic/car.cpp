#include "weapons/traffic/car.h"

#include "city/car_manager.h"
#include "game/game.h"
#include "platform/physics.h"
#include "pool/gfx_effect.h"
#include "pool/pool_manager.h"
#include "presentation/audio_controller.h"
#include "presentation/shake_manager.h"

namespace rubble {

int Car::_explodedCount = 0;
int Car::_recycledAtEnds = 0;
int Car::_live = 0;
static const bool kCarCountsReset = Statics::Register(StaticLifetime::Run, [] {
  Car::_explodedCount = 0;
  Car::_recycledAtEnds = 0;
  Car::_live = 0;
});

namespace {
// Contact speeds: above the first a knock costs a hit point, above the second
// the car is a wreck.
constexpr float kKnockSpeed = 1;
constexpr float kWreckSpeed = 5;
// How far past a node a car drives before it leaves the street.
constexpr float kEndMargin = 1;
}  // namespace

void Car::Awake() {
  _rb = sceneObject()->GetComponent<Rigidbody>();
  if (Rigidbody* rb = _rb.Get()) {
    // A low centre of mass keeps the car on its wheels (in the body's own frame).
    rb->SetCenterOfMass(rb->centerOfMass() - Vector3::Up() / 5);
    _drivingConstraints = rb->constraints();
  }
  _carImpacted = false;
  _originalHp = _hp;
}

void Car::Initialise() {
  _carImpacted = false;
  _exploded = false;
  _leaving = false;
  _hp = _originalHp;
  // Nothing fires a car, so its own blast takes the values it was authored with.
  ExplosionForce = _explosionForce;
  BlastRadius = _blastRadius;
  Rigidbody* rb = _rb.Get();
  if (!rb) return;
  // An earlier explosion freed the wreck's rotation; a car on the road is upright again.
  rb->SetConstraints(_drivingConstraints);
  rb->SetVelocity(transform()->forward() * kSpeed);
  if (_flyingCar) rb->SetUseGravity(false);
}

void Car::Spawn(CarManager* manager) {
  _manager = manager;
  _hp = kFullHp;
}

void Car::FixedUpdate() {
  if (_carImpacted || _leaving) return;
  Rigidbody* rb = _rb.Get();
  if (_flyingCar) {
    // Level flight; once something touched it and gravity pulls, it keeps
    // flying on but falls.
    if (rb) {
      Vector3 v = transform()->forward() * kSpeed;
      if (rb->useGravity()) v.y = rb->velocity().y;
      rb->SetVelocity(v);
    }
  } else {
    for (auto& wheel : _wheels)
      if (WheelCollider* w = wheel.Get()) w->motorTorque = kMotorTorque;
  }
  CarManager* manager = _manager.Get();
  if (!manager) return;
  Transform* left = manager->_leftSpawnNode.Get();
  Transform* right = manager->_rightSpawnNode.Get();
  if (!left || !right) return;
  float x = transform()->position().x;
  if (x <= left->position().x - kEndMargin || x >= right->position().x + kEndMargin) Leave();
}

void Car::Leave() {
  // Recycling may wait; the car must not ask again every step meanwhile.
  _leaving = true;
  ++_recycledAtEnds;
  Recycle();
}

void Car::OnCollisionEnter(const Collision& collision) {
  float v = collision.relativeVelocity.Magnitude();
  if (_flyingCar)
    if (Rigidbody* rb = _rb.Get()) rb->SetUseGravity(true);
  if (v > kWreckSpeed) _hp = 0;
  SceneObject* other = collision.sceneObject();
  if (v > kKnockSpeed && other && other->layer() != _groundLayer) Impact(1);
}

void Car::Impact(float damage) {
  CarImpacted();
  _hp -= damage;
  if (_hp <= 0) Destroy();
}

void Car::CarImpacted() {
  Rigidbody* rb = _rb.Get();
  if (_flyingCar && rb) rb->SetUseGravity(true);
  _carImpacted = true;
  // A hit car no longer drives: its motors stop with it.
  for (auto& wheel : _wheels)
    if (WheelCollider* w = wheel.Get()) w->motorTorque = 0;
}

void Car::Destroy() {
  // Once per trip out of the pool: neither its own blast nor the knocks its
  // wreck takes before it returns may explode it again.
  if (_exploded) return;
  _exploded = true;
  _leaving = true;
  ++_explodedCount;
  const Vector3 position = transform()->position();
  if (GfxEffect* effect = BlastPsPrefab())
    if (PoolManager* pool = PoolManager::Instance())
      pool->NewObject(effect, position, transform()->rotation());
  if (Game::GameSettings().CarExplosionCauseDamage) Blast(position);
  ShakeManager::_shakeIntensity += _shakeAmount;
  if (AudioController* audio = AudioController::Controller.Get())
    audio->PlaySound(ExplosionSound());
  Recycle();
  if (Rigidbody* rb = _rb.Get()) rb->SetConstraints(RigidbodyConstraints::None);
}

}  // namespace rubble
