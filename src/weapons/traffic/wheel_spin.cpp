/*
 * Integrates the body's forward speed into one angle shared by all the wheels.
 */
#include "weapons/traffic/wheel_spin.h"

#include <cmath>

#include "platform/physics.h"
#include "platform/time.h"

namespace rubble {

void WheelSpin::Update() {
  Rigidbody* body = _body.Get();
  if (!body || _radius <= 0 || body->IsSleeping()) return;
  float along = Vector3::Dot(body->velocity(), transform()->forward());
  // Speed over radius is radians a second: 3 units/s on a 0.3 radius gives 10 rad/s, about 573
  // degrees.
  _angle = std::fmod(_angle + along / _radius * Time::deltaTime() * Mathf::Rad2Deg, 360.0f);
  Quaternion turn = Quaternion::Euler(_angle, 0, 0);
  for (auto& tyre : _tyres)
    if (Transform* t = tyre.Get()) t->SetLocalRotation(turn);
}

}  // namespace rubble
