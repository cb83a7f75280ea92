/*
 * Registers a callback that fills the UFO's settings record from the blast its menu weapon refers
 * to. If the menu, the weapon or the blast is absent it returns false and leaves the settings as
 * they were.
 */
#include "game/weapon_defaults.h"
#include "input/weapon_menu.h"
#include "weapons/ufo/ufo.h"
#include "weapons/ufo/ufo_blast.h"

namespace rubble {

void UFO::RegisterDefaults() {
  WeaponDefaults::Register(WeaponRecord::UFO, "UFO", [](const WeaponMenu* m, WeaponSettings& s) {
    // The record holds the values the UFO's blast was authored with.
    UFO* ufo = m ? m->FindWeapon<UFO>("UFO") : nullptr;
    rubble::UFOBlast* blast = ufo ? ufo->UFOBlast() : nullptr;
    if (!blast) return false;
    auto record = std::make_shared<UFOSettings>();
    record->ExplosionForce = blast->DefaultExplosionForce();
    record->BlastRadius = blast->DefaultBlastRadius();
    s.UFOSettings = record;
    return true;
  });
}

}  // namespace rubble
