#include "content/city/layer_collisions.h"

#include "content/weapons/bomb_templates.h"
#include "platform/physics.h"

namespace rubble {

void ConfigureLayerCollisions() {
  for (int a = 0; a < 32; ++a)
    for (int b = a; b < 32; ++b) Physics::IgnoreLayerCollision(a, b, false);
  // Projectiles fired together (bomblets, a stick of bombs, bullets) never meet.
  Physics::IgnoreLayerCollision(WeaponTemplates::kProjectileLayer,
                                WeaponTemplates::kProjectileLayer);
}

}  // namespace rubble
