/*
 * Registers a callback that builds the tsunami record from the scene's water surface, not from a
 * menu weapon, because the default force is kept there. With no water present it returns false and
 * stores nothing.
 */
#include "game/weapon_defaults.h"
#include "weapons/water/water_deform.h"

namespace rubble {

void WaterDeform::RegisterDefaults() {
  WeaponDefaults::Register(WeaponRecord::Tsunami, "Tsunami",
                           [](const WeaponMenu*, WeaponSettings& s) {
                             WaterDeform* water = Instance();
                             if (!water) return false;
                             auto record = std::make_shared<TsunamiSettings>();
                             record->Force = water->DefaultForce();
                             s.TsunamiSettings = record;
                             return true;
                           });
}

}  // namespace rubble
