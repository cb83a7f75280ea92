/*
 * Cuts a cable by destroying its joint; later calls do nothing.
 */
#include "city/cable.h"

#include "platform/physics.h"

namespace rubble {

void Cable::TakeDamage() {
  if (CharacterJoint* j = _jointToBreak.Get()) {
    Destroy(j);
    _jointToBreak = nullptr;
  }
}

}  // namespace rubble
