/*
 * Supplies the earthquake's default record: the callback copies the start and end strengths from
 * the weapon found in the menu, or returns false and leaves the settings alone when menu or weapon
 * is absent.
 */
#include "game/weapon_defaults.h"
#include "input/weapon_menu.h"
#include "weapons/earthquake/earth_quake.h"

namespace rubble {

void EarthQuake::RegisterDefaults() {
  WeaponDefaults::Register(
      WeaponRecord::Earthquake, "EarthQuake", [](const WeaponMenu* menu, WeaponSettings& s) {
        EarthQuake* quake = menu ? menu->FindWeapon<EarthQuake>("EarthQuake") : nullptr;
        if (!quake) return false;
        auto record = std::make_shared<EarthquakeSettings>();
        record->StartForce = quake->DefaultStartEarthquakePower();
        record->EndForce = quake->DefaultEndEarthquakePower();
        s.EarthquakeSettings = record;
        return true;
      });
}

}  // namespace rubble
