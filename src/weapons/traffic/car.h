#pragma once
#include <vector>

#include "city/traffic_car.h"
#include "platform/physics/force_mode.h"
#include "weapons/framework/weapon_base.h"

namespace rubble {

class CarManager;
class Rigidbody;
class WheelCollider;

// A car of the traffic (on the car layer, 18). Taken from the pool by its
// street's manager, it drives straight along its forward axis (a ground car
// by its wheels' motors, a flying car at a fixed speed without gravity) and
// returns to the pool one unit past either end of the street. A hit stops it
// for good; contacts faster than 1 cost a hit point (never the ground's), a
// contact faster than 5 takes them all, and at none left it explodes: its
// effect, camera shake, its sound and, when the player's setting allows it,
// the shared blast. A car explodes once per trip out of the pool.
//
// Other systems hit cars through Impact (blasts, beams, lightning) and stop
// them through CarImpacted (the gravity beam).
class Car : public WeaponBase, public TrafficCar {
 public:
  Ref<Rigidbody> _rb;
  float _shakeAmount = 1;
  Ref<CarManager> _manager;
  float _hp = 3;
  float _originalHp = 3;
  bool _flyingCar = false;
  std::vector<Ref<WheelCollider>> _wheels;
  bool _carImpacted = false;
  int _groundLayer = 12;

  // Driving speed and wheel torque of every car, and the hit points it starts with.
  static constexpr float kSpeed = 4;
  static constexpr float kMotorTorque = 10;
  static constexpr float kFullHp = 3;

  void Awake() override;
  void OnEnable() override { ++_live; }
  void OnDisable() override { --_live; }
  void Initialise() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;

  // Takes `damage` hit points (a negative amount gives them back) and stops
  // the car; explodes it at none left.
  void Impact(float damage);
  // Stops the car for good; a flying car starts to fall.
  void CarImpacted();
  // The explosion.
  void Destroy();
  void Spawn(CarManager* manager) override;

  bool Exploded() const { return _exploded; }
  // Cars that exploded, and that left their street at an end, since the run
  // began, and the cars out of the pool now (for the stats output).
  static int _explodedCount, _recycledAtEnds, _live;

 private:
  void Leave();
  bool _exploded = false;
  bool _leaving = false;
  RigidbodyConstraints _drivingConstraints = RigidbodyConstraints::None;
};

// Further car kinds, told apart by their templates only.
class Car2 : public Car {};
class Car3 : public Car {};
class Car4 : public Car {};
class Car5 : public Car {};
class Car6 : public Car {};

}  // namespace rubble
