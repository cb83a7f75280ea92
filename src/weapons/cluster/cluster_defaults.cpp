/*
 * Registers one callback for each of two weapons, which fills that weapon's part of the settings
 * from the values set on the weapon found in the menu. With no menu, or no such weapon in it, the
 * callback returns false and leaves the settings untouched.
 */
#include "game/weapon_defaults.h"
#include "input/weapon_menu.h"
#include "weapons/cluster/clusterbomb.h"
#include "weapons/cluster/firework.h"

namespace rubble {

void Clusterbomb::RegisterDefaults() {
  WeaponDefaults::Register(
      WeaponRecord::ClusterBomb, "Clusterbomb", [](const WeaponMenu* menu, WeaponSettings& s) {
        auto* t = menu ? menu->FindWeapon<Clusterbomb>("Clusterbomb") : nullptr;
        if (!t) return false;
        // Made only once the weapon is found, so a failed lookup cannot replace an existing record
        // with a blank one.
        s.ClusterBombSettings = std::make_shared<ClusterBombSettings>();
        s.ClusterBombSettings->BombsToSpawn = t->DefaultBombToSpawn();
        return true;
      });
}

void Firework::RegisterDefaults() {
  WeaponDefaults::Register(WeaponRecord::Firework, "Firework",
                           [](const WeaponMenu* menu, WeaponSettings& s) {
                             auto* t = menu ? menu->FindWeapon<Firework>("Firework") : nullptr;
                             if (!t) return false;
                             s.FireworkSettings = std::make_shared<FireworkSettings>();
                             s.FireworkSettings->ExplosionForce = t->DefaultExplosionForce();
                             s.FireworkSettings->BlastRadius = t->DefaultBlastRadius();
                             return true;
                           });
}

}  // namespace rubble
