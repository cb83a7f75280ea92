/*
 * Destroys the listed joints from the last down to index 1.
 */
#include "city/joints_connected.h"

#include "platform/physics.h"

namespace rubble {

void JointsConnected::ClearConnections() {
  for (size_t i = _joints.size(); i-- > 1;)
    if (Joint* j = _joints[i].Get()) Destroy(j);
}

}  // namespace rubble
