#include "city/start_asleep.h"

#include "platform/physics.h"

namespace rubble {

void StartAsleep::Start() {
  if (auto* rb = sceneObject()->GetComponent<Rigidbody>()) rb->Sleep();
}

}  // namespace rubble
