#include "weapons/register_weapons.h"

#include "weapons/bombs/bomb.h"

namespace rubble {

void RegisterWeapons() {
  Bomb::RegisterDefaults();
}

}  // namespace rubble
