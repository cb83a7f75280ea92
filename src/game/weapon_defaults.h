#pragma once
#include <string_view>

#include "game/weapon_settings.h"

namespace rubble {

class WeaponMenu;

// The fourteen weapon records of `WeaponSettings`, in their saved order.
enum class WeaponRecord {
  BlackHole,
  Nuke,
  Bomb,
  ParticleBeam,
  ClusterBomb,
  Hurricane,
  Firework,
  UFO,
  C4,
  Volcano,
  Tsunami,
  Meteor,
  Earthquake,
  AntimatterExplosion,
};
inline constexpr int kWeaponRecordCount = 14;

// How a weapon makes its default record. The game controller sits below the
// weapons, so each weapon registers a filler at start-up that builds a new
// record from the values its template was authored with and stores it in
// `settings`. The filler finds its template in `menu` (which may be null) or
// through its own singleton, and returns false when it cannot.
using WeaponDefaultsFiller = bool (*)(const WeaponMenu* menu, WeaponSettings& settings);

class WeaponDefaults {
 public:
  WeaponDefaults() = delete;

  // `name` is the weapon's template name, for messages. A second
  // registration of a record replaces the first.
  static void Register(WeaponRecord record, std::string_view name, WeaponDefaultsFiller filler);
  static bool IsRegistered(WeaponRecord record);
  static std::string_view Name(WeaponRecord record);
  // Runs the record's filler. False when none is registered or it fails.
  static bool Fill(WeaponRecord record, const WeaponMenu* menu, WeaponSettings& settings);
};

}  // namespace rubble
