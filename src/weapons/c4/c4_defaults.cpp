/*
 * Registers a callback that builds the C4 record from the authored force and radius of the menu's
 * C4 template, or returns false and leaves the settings alone without one.
 */
#include "game/weapon_defaults.h"
#include "input/weapon_menu.h"
#include "weapons/c4/c4.h"

namespace rubble {

void C4::RegisterDefaults() {
  WeaponDefaults::Register(WeaponRecord::C4, "C4", [](const WeaponMenu* menu, WeaponSettings& s) {
    auto* t = menu ? menu->FindWeapon<C4>("C4") : nullptr;
    if (!t) return false;
    s.C4Settings = std::make_shared<C4Settings>();
    s.C4Settings->ExplosionForce = t->DefaultExplosionForce();
    s.C4Settings->BlastRadius = t->DefaultBlastRadius();
    return true;
  });
}

}  // namespace rubble
