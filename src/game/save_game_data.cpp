/*
 * Moves each settings record between memory and the preference store. Saving turns the record into
 * JSON, enciphers it and stores the text; loading takes the same steps backwards and falls back to
 * a new record when one of them yields nothing. Both directions take their pass phrase from
 * GetKey, so a save can be read only while its two parts stay the same.
 */
#include "game/save_game_data.h"

#include <algorithm>
#include <optional>

#include "game/save_key_prefix.h"
#include "game/settings_json.h"
#include "game/string_cipher.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace rubble {
namespace {
constexpr const char* kGameDataKey = "GameData";
constexpr const char* kWeaponDataKey = "WeaponData";

// Empty text counts as blank too, since all_of is true for an empty range.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  });
}

// The plain JSON text stored under `key`, or nothing when there is none to read.
std::optional<std::string> ReadStored(const char* key, const std::string& passPhrase) {
  std::string text = Preferences::GetString(key);
  // Blank text is what a failed weapon save leaves behind, so it ends here without an attempt to
  // decipher it.
  if (IsBlank(text)) return std::nullopt;
  return StringCipher::Decrypt(text, passPhrase);
}
}  // namespace

std::string SaveGameData::GetKey() {
  return SaveKeyPrefix::Current() + Device::UniqueIdentifier();
}

GameSettings SaveGameData::LoadGameSettings() {
  auto json = ReadStored(kGameDataKey, GetKey());
  if (!json) return GameSettings();
  // Text that deciphers but is rejected as JSON gives the same new record as no text at all.
  return SettingsJson::ReadGameSettings(*json).value_or(GameSettings());
}

WeaponSettings SaveGameData::LoadWeaponSettings() {
  auto json = ReadStored(kWeaponDataKey, GetKey());
  if (!json) return WeaponSettings();
  return SettingsJson::ReadWeaponSettings(*json).value_or(WeaponSettings());
}

void SaveGameData::SaveGameSettings(const GameSettings& gameSettings) {
  auto text = StringCipher::Encrypt(SettingsJson::Write(gameSettings), GetKey());
  if (!text) {
    // Nothing here handles this failure: the stored settings stay as they were.
    Log::Warning("the game settings could not be enciphered and were not saved");
    return;
  }
  Preferences::SetString(kGameDataKey, *text);
  Preferences::Save();
}

void SaveGameData::SaveWeaponSettings(const WeaponSettings& weaponSettings) {
  std::optional<std::string> text;
  // The text stays unset if either the JSON or the enciphering fails. The empty string then stored
  // reads back as blank, so the next load gives null weapon records, which Game::Start fills.
  if (auto json = SettingsJson::Write(weaponSettings))
    text = StringCipher::Encrypt(*json, GetKey());
  Preferences::SetString(kWeaponDataKey, text.value_or(""));
  Preferences::Save();
}

}  // namespace rubble
