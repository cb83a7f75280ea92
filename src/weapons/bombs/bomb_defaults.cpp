/*
 * Supplies default settings for three weapon records by copying the authored values of the bomb
 * template with the same name. RegisterDefaults hands over one callback per record, and each
 * passes its own slot to the shared FillFromBomb.
 */
#include "game/weapon_defaults.h"
#include "input/weapon_menu.h"
#include "weapons/bombs/bomb.h"

namespace rubble {
namespace {
// A new record with the authored values of the bomb template named `name`.
template <class Record>
bool FillFromBomb(const WeaponMenu* menu, const char* name, std::shared_ptr<Record>& slot) {
  Bomb* bomb = menu ? menu->FindWeapon<Bomb>(name) : nullptr;
  if (!bomb) return false;
  auto record = std::make_shared<Record>();
  record->ExplosionForce = bomb->DefaultExplosionForce();
  record->BlastRadius = bomb->DefaultBlastRadius();
  // The requires check lets one template also fill a record type that has no ProjectileSpeed
  // field.
  if constexpr (requires { record->ProjectileSpeed; })
    record->ProjectileSpeed = bomb->DefaultProjectileSpeed();
  // The slot is replaced only by a filled record; without a menu or template it keeps its old
  // value and the result is false.
  slot = record;
  return true;
}
}  // namespace

void Bomb::RegisterDefaults() {
  WeaponDefaults::Register(WeaponRecord::Nuke, "Nuke", [](const WeaponMenu* m, WeaponSettings& s) {
    return FillFromBomb(m, "Nuke", s.NukeSettings);
  });
  WeaponDefaults::Register(WeaponRecord::Bomb, "Bomb", [](const WeaponMenu* m, WeaponSettings& s) {
    return FillFromBomb(m, "Bomb", s.BombSettings);
  });
  WeaponDefaults::Register(WeaponRecord::Meteor, "Meteor",
                           [](const WeaponMenu* m, WeaponSettings& s) {
                             return FillFromBomb(m, "Meteor", s.MeteorSettings);
                           });
}

}  // namespace rubble
