/*
 * Registers a callback that copies the ball count of the menu's volcano into its settings record,
 * which FireWeapon prefers to the weapon's own field. Without a menu or volcano it returns false
 * and stores nothing.
 */
#include "game/weapon_defaults.h"
#include "input/weapon_menu.h"
#include "weapons/volcano/volcano.h"

namespace rubble {

void Volcano::RegisterDefaults() {
  WeaponDefaults::Register(
      WeaponRecord::Volcano, "Volcano", [](const WeaponMenu* m, WeaponSettings& s) {
        Volcano* volcano = m ? m->FindWeapon<Volcano>("Volcano") : nullptr;
        if (!volcano) return false;
        auto record = std::make_shared<VolcanoSettings>();
        record->NumFireBalls = volcano->DefaultBallsToFire();
        s.VolcanoSettings = record;
        return true;
      });
}

}  // namespace rubble
