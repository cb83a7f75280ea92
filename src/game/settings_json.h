#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/game_settings.h"
#include "game/weapon_settings.h"

namespace rubble {

// The saved JSON form of the settings records: one object per record, members
// named by the fields in field order, no whitespace, floats in their shortest
// exact form. Reading leaves missing members at their constructed value,
// takes a missing or null weapon record as absent and ignores unknown
// members; a member of the wrong type, or a float that is not finite in 32
// bits, rejects the whole text.
class SettingsJson {
 public:
  SettingsJson() = delete;

  static std::string Write(const GameSettings& settings);
  // Empty when a record holds a value JSON cannot express (NaN or infinity).
  // An absent weapon record is written as null.
  static std::optional<std::string> Write(const WeaponSettings& settings);

  static std::optional<GameSettings> ReadGameSettings(std::string_view text);
  static std::optional<WeaponSettings> ReadWeaponSettings(std::string_view text);
};

}  // namespace rubble
