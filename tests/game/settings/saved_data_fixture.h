#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "game/save_key_prefix.h"
#include "platform/device.h"
#include "platform/preferences.h"

namespace rubble {

// A preference store over a fresh temporary directory, made current, with a
// fixed device identifier and no key-prefix override.
class SavedDataTest : public testing::Test {
 protected:
  static constexpr const char* DeviceId = "test-device-0123456789abcdef";

  void SetUp() override {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "rubble-settings-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _directory = pattern;
    _store = std::make_unique<PreferenceStore>(_directory);
    PreferenceStore::SetCurrent(_store.get());
    unsetenv(SaveKeyPrefix::EnvironmentVariable);
    SaveKeyPrefix::Reload();
    Device::SetUniqueIdentifier(DeviceId);
  }

  void TearDown() override {
    PreferenceStore::SetCurrent(nullptr);
    unsetenv(SaveKeyPrefix::EnvironmentVariable);
    SaveKeyPrefix::Reload();
    std::error_code ec;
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
