#include "weapons/register_weapons.h"

#include "weapons/bombs/bomb.h"
#include "weapons/cluster/clusterbomb.h"
#include "weapons/cluster/firework.h"

namespace rubble {

void RegisterWeapons() {
  Bomb::RegisterDefaults();
  Clusterbomb::RegisterDefaults();
  Firework::RegisterDefaults();
}

}  // namespace rubble
