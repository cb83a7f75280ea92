#include "city/start_asleep.h"

#include "platform/physics.h"

namespace rubble {

void StartAsleep::Start() {
  if (auto* rb = sceneObject()->GetComponent<Rigidbody>()) rb->Sleep();
}

void StartAsleep::FixedUpdate() {
  // Called before each step: the second call comes right after the first step.
  if (++_steps < 2) return;
  if (auto* rb = sceneObject()->GetComponent<Rigidbody>()) rb->Sleep();
  SetEnabled(false);
}

}  // namespace rubble
