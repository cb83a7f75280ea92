/*
 * Registers a function that fills the Hurricane settings record with the force of the menu's
 * weapon; without a menu or that weapon it returns false and leaves the settings untouched.
 */
#include "game/weapon_defaults.h"
#include "input/weapon_menu.h"
#include "weapons/wind/hurricane.h"

namespace rubble {

void Hurricane::RegisterDefaults() {
  WeaponDefaults::Register(
      WeaponRecord::Hurricane, "Hurricane", [](const WeaponMenu* menu, WeaponSettings& s) {
        Hurricane* h = menu ? menu->FindWeapon<Hurricane>("Hurricane") : nullptr;
        if (!h) return false;
        auto record = std::make_shared<HurricaneSettings>();
        record->Force = h->DefaultForce();
        s.HurricaneSettings = record;
        return true;
      });
}

}  // namespace rubble
