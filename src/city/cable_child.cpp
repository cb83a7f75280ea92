/*
 * Passes hard knocks on one segment to the cable that holds the joint.
 */
#include "city/cable_child.h"

#include "city/cable.h"
#include "platform/physics.h"

namespace rubble {

void CableChild::OnCollisionEnter(const Collision& collision) {
  if (collision.relativeVelocity.Magnitude() > 5 && _cable) _cable->TakeDamage();
}

}  // namespace rubble
