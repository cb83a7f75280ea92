/*
 * Registers, for each of the two gravity weapons, a function that fills its settings record from
 * the weapon found in the menu. Without a menu or a matching weapon the function returns false and
 * leaves the settings as they were. The record is assigned only after its fields are filled.
 */
#include "game/weapon_defaults.h"
#include "input/weapon_menu.h"
#include "weapons/gravity/antimatter_explosion.h"
#include "weapons/gravity/black_hole.h"

namespace rubble {

void BlackHole::RegisterDefaults() {
  WeaponDefaults::Register(WeaponRecord::BlackHole, "BlackHole",
                           [](const WeaponMenu* m, WeaponSettings& s) {
                             // The first black hole of the list, whatever its name.
                             BlackHole* hole = m ? m->FindWeapon<BlackHole>("") : nullptr;
                             if (!hole) return false;
                             auto record = std::make_shared<BlackHoleSettings>();
                             record->EffectRadius = hole->DefaultEffectRadius();
                             // Read from the authored field, not from Force, which swings between
                             // 0 and its peak while a hole is active.
                             record->Force = hole->DefaultForce();
                             record->DestroyDistance = hole->DefaultDestroyDistance();
                             s.BlackHoleSettings = record;
                             return true;
                           });
}

void AntimatterExplosion::RegisterDefaults() {
  WeaponDefaults::Register(
      WeaponRecord::AntimatterExplosion, "AntimatterExplosion",
      [](const WeaponMenu* m, WeaponSettings& s) {
        // Looked up by name, unlike the black hole.
        auto* charge = m ? m->FindWeapon<AntimatterExplosion>("AntimatterExplosion") : nullptr;
        if (!charge) return false;
        auto record = std::make_shared<AntimatterExplosionSettings>();
        record->EffectRadius = charge->DefaultEffectRadius();
        record->SuctionForce = charge->DefaultForce();
        record->ExplosionForce = charge->DefaultExplosionForce();
        s.AntimatterExplosionSettings = record;
        return true;
      });
}

}  // namespace rubble
