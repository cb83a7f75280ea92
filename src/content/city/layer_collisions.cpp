#include "content/city/layer_collisions.h"

#include "platform/physics.h"

namespace rubble {

void ConfigureLayerCollisions() {
  for (int a = 0; a < 32; ++a)
    for (int b = a; b < 32; ++b) Physics::IgnoreLayerCollision(a, b, false);
}

}  // namespace rubble
