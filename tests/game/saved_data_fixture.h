/*
 * Gives the saved-data tests a throwaway preference directory, a known key and a fully filled
 * settings value. SetUp points the process-wide store, prefix and device identifier at fixed
 * values before each test; TearDown clears the store and prefix and deletes the directory. A test
 * may replace `_store` to imitate a new run, but must then make the new one current.
 */
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/save_key_prefix.h"
#include "game/weapon_settings.h"
#include "platform/device.h"
#include "platform/preferences.h"

namespace rubble {

// Every record present, each field a different value.
inline WeaponSettings FullWeaponSettings() {
  // Each call makes new records, so a test may change or drop one without touching another copy.
  WeaponSettings s;
  s.BlackHoleSettings = std::make_shared<BlackHoleSettings>(BlackHoleSettings{1.5f, 2.25f, 3});
  s.NukeSettings = std::make_shared<NukeSettings>(NukeSettings{4000, 50.5f, 0.1f});
  s.BombSettings = std::make_shared<BombSettings>(BombSettings{1200, 8, 20});
  s.ParticleBeamSettings =
      std::make_shared<ParticleBeamSettings>(ParticleBeamSettings{9, 10, 0.25f});
  s.ClusterBombSettings = std::make_shared<ClusterBombSettings>(ClusterBombSettings{12});
  s.HurricaneSettings = std::make_shared<HurricaneSettings>(HurricaneSettings{13});
  s.FireworkSettings = std::make_shared<FireworkSettings>(FireworkSettings{14, 15});
  s.UFOSettings = std::make_shared<UFOSettings>(UFOSettings{16, 17});
  s.C4Settings = std::make_shared<C4Settings>(C4Settings{18, 19});
  s.VolcanoSettings = std::make_shared<VolcanoSettings>(VolcanoSettings{-20});
  s.TsunamiSettings = std::make_shared<TsunamiSettings>(TsunamiSettings{21});
  s.MeteorSettings = std::make_shared<MeteorSettings>(MeteorSettings{22, 23});
  // 1e20 is beyond the 64-bit integer range, so it survives only if read as a floating-point
  // number.
  s.EarthquakeSettings = std::make_shared<EarthquakeSettings>(EarthquakeSettings{24, 1e20f});
  s.AntimatterExplosionSettings =
      std::make_shared<AntimatterExplosionSettings>(AntimatterExplosionSettings{26, -27.5f, 28});
  return s;
}

// A preference store over a fresh temporary directory, made current, with a
// fixed device identifier and no key-prefix override.
class SavedDataTest : public testing::Test {
 protected:
  // Part of the pass phrase, fixed so that results do not depend on the machine.
  static constexpr const char* DeviceId = "test-device-0123456789abcdef";

  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "rubble-settings-XXXXXX").string();
    // mkdtemp writes the real name over the X's, hence the writable string that is used as the
    // path afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _directory = pattern;
    _store = std::make_unique<PreferenceStore>(_directory);
    PreferenceStore::SetCurrent(_store.get());
    // A variable set in the developer's shell would change the key; it must be gone before Reload.
    unsetenv(SaveKeyPrefix::EnvironmentVariable);
    SaveKeyPrefix::Reload();
    Device::SetUniqueIdentifier(DeviceId);
  }

  void TearDown() override {
    // Clears the pointer before `_store` is destroyed along with the fixture.
    PreferenceStore::SetCurrent(nullptr);
    unsetenv(SaveKeyPrefix::EnvironmentVariable);
    SaveKeyPrefix::Reload();
    std::error_code ec;
    // The error_code form does not throw on a file error, so failed cleanup does not fail the
    // test.
    std::filesystem::remove_all(_directory, ec);
  }

  // The same file read again, as the next run would see it.
  std::string StoredOnDisk(const std::string& key) const {
    return PreferenceStore(_directory).GetString(key, "<missing>");
  }

  std::filesystem::path _directory;
  std::unique_ptr<PreferenceStore> _store;
};

}  // namespace rubble
