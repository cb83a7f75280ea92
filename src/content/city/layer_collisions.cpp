#include "content/city/layer_collisions.h"

#include "content/weapons/bomb_templates.h"
#include "content/weapons/ufo_templates.h"
#include "content/weapons/volcano_templates.h"
#include "platform/physics.h"

namespace rubble {

void ConfigureLayerCollisions() {
  for (int a = 0; a < 32; ++a)
    for (int b = a; b < 32; ++b) Physics::IgnoreLayerCollision(a, b, false);
  // Projectiles fired together (bomblets, a stick of bombs, bullets) never meet.
  Physics::IgnoreLayerCollision(WeaponTemplates::kProjectileLayer,
                                WeaponTemplates::kProjectileLayer);
  // The UFO's blast leaves through its own ship, and the saucer glides past
  // the standing city (storeys, their roofs and props); broken pieces,
  // projectiles and cars flying into it bring it down.
  Physics::IgnoreLayerCollision(WeaponTemplates::kUfoBlastLayer, Layers::UFO);
  Physics::IgnoreLayerCollision(Layers::UFO, Layers::Block);
  Physics::IgnoreLayerCollision(Layers::UFO, Layers::Default);
  Physics::IgnoreLayerCollision(WeaponTemplates::kFireballLayer, Layers::Default);
}

}  // namespace rubble
