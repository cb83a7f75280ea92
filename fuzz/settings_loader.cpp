// Feeds arbitrary bytes to the saved-settings readers: as JSON text, as a
// stored (Base64) text through the loader, and as the decoded byte string
// (salt, vector, cipher text) so the deciphering path sees every shape.
// Whatever is read must write back and read again to the same record.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "game/save_game_data.h"
#include "game/settings_json.h"
#include "game/string_cipher.h"
#include "platform/crypto.h"
#include "platform/device.h"
#include "platform/preferences.h"

namespace {
constexpr const char* kPassPhrase = "Rb7!kQ2#pZfuzz-device";

void CheckRereads(std::string_view text) {
  using rubble::SettingsJson;
  if (auto game = SettingsJson::ReadGameSettings(text)) {
    auto again = SettingsJson::ReadGameSettings(SettingsJson::Write(*game));
    if (!again || again->CarExplosionCauseDamage != game->CarExplosionCauseDamage) abort();
  }
  if (auto weapons = SettingsJson::ReadWeaponSettings(text)) {
    auto written = SettingsJson::Write(*weapons);
    if (!written) abort();  // a read record holds only finite values
    auto again = SettingsJson::ReadWeaponSettings(*written);
    if (!again || SettingsJson::Write(*again) != written) abort();
  }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static std::string directory =
      (std::filesystem::temp_directory_path() / "rubble-fuzz-XXXXXX").string();
  if (mkdtemp(directory.data()) == nullptr) abort();
  static rubble::PreferenceStore store(directory);
  rubble::PreferenceStore::SetCurrent(&store);
  rubble::Device::SetUniqueIdentifier("fuzz-device");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  CheckRereads(text);

  // The loader never fails, whatever is stored.
  rubble::Preferences::SetString("GameData", text);
  rubble::Preferences::SetString("WeaponData", text);
  (void)rubble::SaveGameData::LoadGameSettings();
  (void)rubble::SaveGameData::LoadWeaponSettings();

  if (auto plain = rubble::StringCipher::Decrypt(rubble::Base64Encode({data, size}), kPassPhrase))
    CheckRereads(*plain);
  return 0;
}
