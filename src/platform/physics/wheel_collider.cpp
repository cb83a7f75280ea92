/*
 * Copies out the stored ground contact; when ungrounded, `hit` stays untouched.
 */
#include "platform/physics/wheel_collider.h"

namespace rubble {

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!_grounded) return false;
  hit = _hit;
  return true;
}

}  // namespace rubble
