/*
 * Checks that settings are written as JSON, enciphered under a pass phrase made of key prefix and
 * device identifier, and kept as text under "GameData" and "WeaponData". Some tests save through
 * SaveGameData and decipher the entry themselves; others plant a text of their own and look at
 * what loading makes of it. A text that cannot be read gives defaults and stays stored, whereas a
 * failed weapon save replaces the entry with an empty string. The key depends on process-wide
 * state, so a test that changes the prefix has to call Reload.
 */
#include "game/save_game_data.h"

#include <gtest/gtest.h>

#include <limits>

#include "game/settings_json.h"
#include "game/string_cipher.h"
#include "saved_data_fixture.h"

namespace rubble {
namespace {

class SaveGameDataTest : public SavedDataTest {
 protected:
  // The pass phrase the saved data of this device uses: the default prefix
  // followed by the device identifier.
  static std::string PassPhrase() { return std::string(SaveKeyPrefix::Default) + DeviceId; }

  // Goes around SaveGameData to plant JSON that it would not write itself, under the key it will
  // read with.
  static void StoreEnciphered(const char* key, const std::string& json) {
    auto text = StringCipher::Encrypt(json, PassPhrase());
    ASSERT_TRUE(text.has_value());
    Preferences::SetString(key, *text);
  }

  // Records are held by pointer, so two equal settings are compared through their JSON text. The
  // marker returned on failure cannot be mistaken for JSON.
  static std::string Json(const WeaponSettings& s) {
    return SettingsJson::Write(s).value_or("<unwritable>");
  }

  static void ExpectDefaults(const WeaponSettings& s) {
    EXPECT_EQ(Json(s), Json(WeaponSettings()));  // every record absent
  }
};

TEST_F(SaveGameDataTest, NothingStoredGivesDefaults) {
  EXPECT_FALSE(SaveGameData::LoadGameSettings().CarExplosionCauseDamage);
  ExpectDefaults(SaveGameData::LoadWeaponSettings());
  // Loading must not create entries as a side effect.
  EXPECT_FALSE(Preferences::HasKey("GameData"));
  EXPECT_FALSE(Preferences::HasKey("WeaponData"));
}

TEST_F(SaveGameDataTest, GameSettingsRoundTripThroughTheFile) {
  GameSettings settings;
  settings.CarExplosionCauseDamage = true;
  SaveGameData::SaveGameSettings(settings);
  const std::string stored = Preferences::GetString("GameData");
  EXPECT_EQ(StoredOnDisk("GameData"), stored);  // flushed
  // Pins the exact JSON text. Renaming the field would leave data that players have already saved
  // without a match.
  EXPECT_EQ(StringCipher::Decrypt(stored, PassPhrase()), R"({"CarExplosionCauseDamage":true})");

  // A new run: a new store over the same file.
  _store = std::make_unique<PreferenceStore>(_directory);
  // Replacing `_store` destroys the store that was current, so the new one must be made current
  // before the next Preferences call.
  PreferenceStore::SetCurrent(_store.get());
  EXPECT_TRUE(SaveGameData::LoadGameSettings().CarExplosionCauseDamage);
  settings.CarExplosionCauseDamage = false;
  SaveGameData::SaveGameSettings(settings);
  EXPECT_FALSE(SaveGameData::LoadGameSettings().CarExplosionCauseDamage);
}

TEST_F(SaveGameDataTest, WeaponSettingsRoundTripThroughTheFile) {
  WeaponSettings settings = FullWeaponSettings();
  settings.TsunamiSettings = nullptr;  // an absent record stays absent
  SaveGameData::SaveWeaponSettings(settings);
  const std::string stored = Preferences::GetString("WeaponData");
  EXPECT_EQ(StoredOnDisk("WeaponData"), stored);
  // The text is compared whole, so record names, order and number format all count.
  EXPECT_EQ(StringCipher::Decrypt(stored, PassPhrase()), Json(settings));

  _store = std::make_unique<PreferenceStore>(_directory);
  PreferenceStore::SetCurrent(_store.get());
  WeaponSettings loaded = SaveGameData::LoadWeaponSettings();
  EXPECT_EQ(Json(loaded), Json(settings));
  EXPECT_FALSE(loaded.TsunamiSettings);
  ASSERT_TRUE(loaded.VolcanoSettings);
  // A negative count comes back as it was, with no clamping on load.
  EXPECT_EQ(loaded.VolcanoSettings->NumFireBalls, -20);
}

TEST_F(SaveGameDataTest, StoredWeaponsLackingOneRecordLoadWithOnlyThatRecordAbsent) {
  WeaponSettings full = FullWeaponSettings();
  std::string json = Json(full);
  // This record is written last, so cutting at its leading comma and adding one brace leaves a
  // valid object. A record added after it would be cut away too, and the final comparison would
  // fail.
  const std::string member = ",\"AntimatterExplosionSettings\":";
  auto at = json.find(member);
  ASSERT_NE(at, std::string::npos);
  json = json.substr(0, at) + "}";
  StoreEnciphered("WeaponData", json);

  WeaponSettings loaded = SaveGameData::LoadWeaponSettings();
  EXPECT_FALSE(loaded.AntimatterExplosionSettings);
  full.AntimatterExplosionSettings = nullptr;
  EXPECT_EQ(Json(loaded), Json(full));
}

TEST_F(SaveGameDataTest, AnotherDeviceOrAnotherFixedTextGivesDefaults) {
  GameSettings game;
  game.CarExplosionCauseDamage = true;
  SaveGameData::SaveGameSettings(game);
  SaveGameData::SaveWeaponSettings(FullWeaponSettings());
  const std::string gameData = Preferences::GetString("GameData");
  const std::string weaponData = Preferences::GetString("WeaponData");

  // Changes one half of the pass phrase; the prefix, the other half, is changed further down.
  Device::SetUniqueIdentifier("another-device");
  EXPECT_FALSE(SaveGameData::LoadGameSettings().CarExplosionCauseDamage);
  ExpectDefaults(SaveGameData::LoadWeaponSettings());

  Device::SetUniqueIdentifier(DeviceId);
  // The text has exactly ten characters. An invalid prefix would be ignored, and the default would
  // then still open the data.
  setenv(SaveKeyPrefix::EnvironmentVariable, "Another#10", 1);
  // The prefix is resolved once and kept, so a change in the environment has no effect until this
  // call.
  SaveKeyPrefix::Reload();
  EXPECT_FALSE(SaveGameData::LoadGameSettings().CarExplosionCauseDamage);
  ExpectDefaults(SaveGameData::LoadWeaponSettings());

  // Failed loads leave the entries alone; the right key still reads them.
  EXPECT_EQ(Preferences::GetString("GameData"), gameData);
  EXPECT_EQ(Preferences::GetString("WeaponData"), weaponData);
  unsetenv(SaveKeyPrefix::EnvironmentVariable);
  SaveKeyPrefix::Reload();
  EXPECT_TRUE(SaveGameData::LoadGameSettings().CarExplosionCauseDamage);
  EXPECT_EQ(Json(SaveGameData::LoadWeaponSettings()), Json(FullWeaponSettings()));
}

TEST_F(SaveGameDataTest, UnreadableStoredTextsLoadAsDefaultsAndStayStored) {
  auto valid = StringCipher::Encrypt(Json(FullWeaponSettings()), PassPhrase());
  ASSERT_TRUE(valid.has_value());
  auto enciphered = [](const std::string& plain) {
    return StringCipher::Encrypt(plain, PassPhrase()).value_or("");
  };
  // The format has no integrity check: a changed vector byte only flips the
  // matching plain byte. A changed cipher text byte garbles a whole block of
  // the JSON, which then no longer reads.
  std::string corrupted = *valid;
  // Always changes the character, whatever it was. Character 200 opens Base64 group 50 and so
  // alters byte 150 alone, which has to lie in the cipher text and not in the vector.
  corrupted[200] = corrupted[200] == 'A' ? 'B' : 'A';
  // Four Base64 characters carry three bytes: 88 give 66 and 124 give 93, so the short cases
  // decode well and fail on length alone. The non-Base64 text states its length of 6 because it
  // holds a zero byte.
  const std::pair<const char*, std::string> cases[] = {
      {"blank", "  \t\r\n "},
      {"garbage", "garbage"},
      {"non-Base64 bytes", std::string("\xff\xfe\x00\x01 \x80", 6)},
      {"truncated", valid->substr(0, valid->size() / 2)},
      {"truncated to whole quads", valid->substr(0, 124)},
      {"short: 66 bytes", std::string(88, 'A')},
      {"short: 93 bytes", std::string(124, 'A')},
      {"corrupted cipher text", corrupted},
      {"plain text that is not JSON", enciphered("hello")},
      {"JSON that is not an object", enciphered("[1,2,3]")},
      {"JSON of the wrong types", enciphered(R"({"BombSettings":{"BlastRadius":"big"}})")},
      {"JSON cut short", enciphered(Json(FullWeaponSettings()).substr(0, 100))},
  };
  for (const auto& [name, text] : cases) {
    SCOPED_TRACE(name);
    // Both keys get the same text. In the wrong-types case the game settings see an object without
    // their own field, which also means the default.
    Preferences::SetString("GameData", text);
    Preferences::SetString("WeaponData", text);
    EXPECT_FALSE(SaveGameData::LoadGameSettings().CarExplosionCauseDamage);
    ExpectDefaults(SaveGameData::LoadWeaponSettings());
    // Loading only reads: a text that failed must still be there afterwards, byte for byte.
    EXPECT_EQ(Preferences::GetString("GameData"), text);
    EXPECT_EQ(Preferences::GetString("WeaponData"), text);
  }
}

TEST_F(SaveGameDataTest, FailedWeaponSaveLeavesTheEmptyString) {
  // A good save comes first, to show that a failed one does not keep the earlier data.
  SaveGameData::SaveWeaponSettings(FullWeaponSettings());
  ASSERT_FALSE(Preferences::GetString("WeaponData").empty());

  // A NaN cannot be written as JSON, so serializing the record fails.
  WeaponSettings broken = FullWeaponSettings();
  // FullWeaponSettings makes new records on each call, so this NaN reaches no other settings
  // object.
  broken.BombSettings->BlastRadius = std::numeric_limits<float>::quiet_NaN();
  SaveGameData::SaveWeaponSettings(broken);
  EXPECT_TRUE(Preferences::HasKey("WeaponData"));
  // The fallback tells a stored empty string from a missing key.
  EXPECT_EQ(Preferences::GetString("WeaponData", "<missing>"), "");
  EXPECT_EQ(StoredOnDisk("WeaponData"), "");  // flushed
  ExpectDefaults(SaveGameData::LoadWeaponSettings());
}

TEST_F(SaveGameDataTest, WithoutAPreferenceStoreLoadsGiveDefaultsAndSavesAreDropped) {
  // Only the current pointer is cleared; the fixture still owns its store, and TearDown clears the
  // pointer again.
  PreferenceStore::SetCurrent(nullptr);
  SaveGameData::SaveGameSettings(GameSettings());
  SaveGameData::SaveWeaponSettings(FullWeaponSettings());
  EXPECT_FALSE(SaveGameData::LoadGameSettings().CarExplosionCauseDamage);
  ExpectDefaults(SaveGameData::LoadWeaponSettings());
}

}  // namespace
}  // namespace rubble
