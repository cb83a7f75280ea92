#pragma once
#include "weapons/framework/fire_weapon_base.h"

namespace rubble {

class Camera;

// An attack plane's strafing run. The pass proper takes three seconds: the
// root moves 30 units along its -right direction while the model dips along
// the authored curve, rolls between 40 % and 80 % of the pass and fires a
// stream of tracer bullets between 30 % and 55 %. Around the pass it flies
// in and out level (legs measured in the same pass units, before 0 and
// after 1), so that it crosses the whole city; it goes back to the pool
// once the exit leg is flown. In the side view it flies in a lane in front
// of the buildings and its bullets close onto the play plane (FlightLane).
class BomberPlaneA10 : public FireWeaponBase {
 public:
  std::shared_ptr<const AudioClip> _sound;
  std::shared_ptr<const AudioClip> _gunSound;  // the burst, as the first bullet leaves
  AnimationCurve _curve;
  Ref<Transform> _planeObject;
  const Template* _bullet = nullptr;
  Vector3 _startPos;
  float _transition = 0;
  float _shootWait = 0;
  // The side view: the depth of its lane in front of the buildings and the
  // x the flight goes out past. In both views it enters and leaves this far
  // beyond the view's edges.
  float _laneZ = 0;
  float _exitX = -30;
  float _offscreenMargin = 4;
  // The legs are flown up to this many times faster than the pass, easing
  // to the pass's speed over the half pass nearest it.
  float _legFactor = 1;

  static constexpr float kPassSeconds = 3;
  static constexpr float kPassLength = 30;

  // The 3D city sees the planes from far off: drawn this much larger there.
  float _perspectiveScale = 1;

  void Initialise() override;
  void Update() override;
  // The pass fraction at which the flight ends (1 plus the exit leg).
  float EndOfFlight() const { return 1 + _exitLeg; }
  int BulletsFired() const { return _bulletsFired; }

 protected:
  void _FireWeapon2D(InputProcess* inputProcess) override;
  void _FireWeapon3D(InputProcess* inputProcess) override;

 private:
  // The legs from just out of sight on the right to the pass and from the
  // pass to beyond `exitX` and out of sight on the left.
  void BeginFlight(const Camera& camera, float exitX);
  void PlaceModel();
  void FireBullet();
  float _exitLeg = 0;
  bool _playPlane = true;
  float _aimY = 0;  // side view: the bullets reach the play plane at this height
  int _bulletsFired = 0;
  Quaternion _passRotation;   // the model at the start of the pass
  Quaternion _leaveRotation;  // the model when the pass ended
  bool _passEnded = false;
};

}  // namespace rubble
