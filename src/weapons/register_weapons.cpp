#include "weapons/register_weapons.h"

#include "weapons/bombs/bomb.h"
<<<<<<< HEAD
#include "weapons/cluster/clusterbomb.h"
#include "weapons/cluster/firework.h"
=======
#include "weapons/earthquake/earth_quake.h"
>>>>>>> 4a3d668 (Earthquake: five seconds of growing horizontal jolts for every body near the city centre, a camera shake that always returns to where it began, rising ground dust and a rumble)

namespace rubble {

void RegisterWeapons() {
  Bomb::RegisterDefaults();
<<<<<<< HEAD
  Clusterbomb::RegisterDefaults();
  Firework::RegisterDefaults();
=======
  EarthQuake::RegisterDefaults();
>>>>>>> 4a3d668 (Earthquake: five seconds of growing horizontal jolts for every body near the city centre, a camera shake that always returns to where it began, rising ground dust and a rumble)
}

}  // namespace rubble
