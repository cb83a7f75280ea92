/*
 * Start queues one delayed call to Expire instead of counting frames.
 */
#include "weapons/framework/destroy_after.h"

namespace rubble {

void DestroyAfter::Start() {
  Invoke(&DestroyAfter::Expire, _lifetime);
}

void DestroyAfter::Expire() {
  sceneObject()->Destroy();
}

}  // namespace rubble
