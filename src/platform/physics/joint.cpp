/*
 * Setters store the new value and then report the joint to the current physics world through
 * Changed, while the component callbacks report enabling, disabling and destruction directly.
 */
#include "platform/physics/joint.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"

namespace rubble {

using physics_detail::CurrentWorld;

Joint::~Joint() = default;

void Joint::Changed() {
  // An inactive joint only keeps the value; OnComponentEnable reports the joint later, with
  // whatever was set by then.
  if (auto* w = CurrentWorld(); w && IsActiveAndEnabled()) w->JointChanged(this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
  _connectedBody = body;
  Changed();
}

void Joint::SetAnchor(const Vector3& a) {
  _anchor = a;
  Changed();
}

void Joint::SetBreakForce(float f) {
  // NaN becomes infinity, the default, and a negative force becomes 0: -5 is stored as 0.
  _breakForce = std::isnan(f) ? std::numeric_limits<float>::infinity() : std::fmax(f, 0.0f);
  Changed();
}

void Joint::SetEnableCollision(bool e) {
  _enableCollision = e;
  Changed();
}

void Joint::OnComponentEnable() {
  if (auto* w = CurrentWorld()) w->JointChanged(this);
}

void Joint::OnComponentDisable() {
  // Unlike Changed, this does not ask IsActiveAndEnabled, so a joint being switched off is still
  // reported.
  if (auto* w = CurrentWorld()) w->JointChanged(this);
}

void Joint::OnComponentDestroy() {
  if (auto* w = CurrentWorld()) w->JointDestroyed(this);
}

void CharacterJoint::SetAxis(const Vector3& a) {
  _axis = a;
  Changed();
}

void CharacterJoint::SetSwingAxis(const Vector3& a) {
  _swingAxis = a;
  Changed();
}

void CharacterJoint::SetTwistLimits(float low, float high) {
  _lowTwistLimit = low;
  _highTwistLimit = high;
  Changed();
}

void CharacterJoint::SetSwingLimits(float swing1, float swing2) {
  _swing1Limit = std::clamp(swing1, 0.0f, 180.0f);
  _swing2Limit = std::clamp(swing2, 0.0f, 180.0f);
  Changed();
}

}  // namespace rubble
