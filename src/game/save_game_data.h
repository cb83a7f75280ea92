#pragma once
#include <string>

#include "game/game_settings.h"
#include "game/weapon_settings.h"

namespace rubble {

// Loads and saves the two settings records in the preference store, as
// enciphered JSON under "GameData" and "WeaponData". Loading never fails:
// anything missing or unreadable gives a new record, silently.
class SaveGameData {
 public:
  SaveGameData() = delete;

  static GameSettings LoadGameSettings();
  static WeaponSettings LoadWeaponSettings();
  static void SaveGameSettings(const GameSettings& gameSettings);
  // On any failure the empty string is stored instead, so the next run starts
  // from the weapon defaults.
  static void SaveWeaponSettings(const WeaponSettings& weaponSettings);

 private:
  // The pass phrase: the fixed prefix followed by the device's identifier.
  static std::string GetKey();
};

}  // namespace rubble
