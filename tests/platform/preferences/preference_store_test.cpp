#include <gtest/gtest.h>

#include <fstream>

#include "platform/log.h"
#include "platform/preferences.h"
#include "support/temp_dir.h"

namespace rubble {
namespace {

TEST(PreferenceStore, RoundTripsIntsAndStringsWithAnyCharacters) {
  test::TempDir dir;
  const std::string oddKey = "k\"ey\n\t\\ é 漢 \x01";
  const std::string oddValue = std::string("v\0al", 4) + "\"}{,\n\xff";
  {
    PreferenceStore s(dir.path());
    s.SetInt("City", 9);
    s.SetInt("Neg", -2147483647 - 1);
    s.SetString(oddKey, oddValue);
    s.SetString("Empty", "");
    ASSERT_TRUE(s.Save());
  }
  PreferenceStore s(dir.path());
  EXPECT_EQ(s.GetInt("City"), 9);
  EXPECT_EQ(s.GetInt("Neg"), -2147483647 - 1);
  EXPECT_TRUE(s.HasKey(oddKey));
  EXPECT_EQ(s.GetString(oddKey), oddValue);
  EXPECT_TRUE(s.HasKey("Empty"));
  EXPECT_EQ(s.GetInt("Missing", 7), 7);
  EXPECT_EQ(s.GetString("City", "d"), "d");  // wrong kind reads as the default
  s.DeleteKey("City");
  EXPECT_FALSE(s.HasKey("City"));
}

TEST(PreferenceStore, UnsavedChangesAreNotOnDisk) {
  test::TempDir dir;
  {
    PreferenceStore s(dir.path());
    s.SetInt("A", 1);
  }
  EXPECT_FALSE(PreferenceStore(dir.path()).HasKey("A"));
}

TEST(PreferenceStore, FailedSaveLeavesThePreviousFile) {
  test::TempDir dir;
  PreferenceStore s(dir.path());
  s.SetInt("A", 1);
  ASSERT_TRUE(s.Save());
  // A directory where the temporary file must go makes the write fail.
  std::filesystem::create_directory(s.FilePath().string() + ".tmp");
  s.SetInt("A", 2);
  auto old = Log::SetSink([](LogLevel, std::string_view) {});
  EXPECT_FALSE(s.Save());
  Log::SetSink(old);
  std::filesystem::remove(s.FilePath().string() + ".tmp");
  EXPECT_EQ(PreferenceStore(dir.path()).GetInt("A"), 1);
}

TEST(PreferenceStore, CorruptFileGivesEmptyStoreAndIsKeptAside) {
  test::TempDir dir;
  { std::ofstream(dir.path() / "preferences.json") << "{\"entries\": [[\"City\", 3], broken"; }
  std::string logged;
  auto old = Log::SetSink([&](LogLevel, std::string_view m) { logged = m; });
  PreferenceStore s(dir.path());
  Log::SetSink(old);
  EXPECT_FALSE(s.HasKey("City"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "preferences.json.corrupt"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "preferences.json"));
  EXPECT_FALSE(logged.empty());
  s.SetInt("City", 6);
  EXPECT_TRUE(s.Save());
  EXPECT_EQ(PreferenceStore(dir.path()).GetInt("City"), 6);
}

TEST(PreferenceStore, WrongShapeIsTreatedAsCorrupt) {
  test::TempDir dir;
  std::ofstream(dir.path() / "preferences.json") << "{\"entries\": [[\"a\", [1]]]}";
  auto old = Log::SetSink([](LogLevel, std::string_view) {});
  PreferenceStore s(dir.path());
  Log::SetSink(old);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "preferences.json.corrupt"));
}

TEST(PreferenceStore, StaticFaceUsesCurrentStore) {
  test::TempDir dir;
  EXPECT_EQ(Preferences::GetInt("Weather", 4), 4);  // no store: defaults
  PreferenceStore s(dir.path());
  PreferenceStore::SetCurrent(&s);
  Preferences::SetInt("Weather", 2);
  EXPECT_TRUE(Preferences::Save());
  EXPECT_EQ(PreferenceStore(dir.path()).GetInt("Weather"), 2);
  PreferenceStore::SetCurrent(nullptr);
}

TEST(ConfigDirectory, OverrideThenEnvironmentThenXdg) {
  ::setenv("RUBBLE_CONFIG_DIR", "/tmp/env-dir", 1);
  EXPECT_EQ(ResolveConfigDirectory("/cli"), "/cli");
  EXPECT_EQ(ResolveConfigDirectory(), "/tmp/env-dir");
  ::unsetenv("RUBBLE_CONFIG_DIR");
  ::setenv("XDG_CONFIG_HOME", "/xdg", 1);
  EXPECT_EQ(ResolveConfigDirectory(), "/xdg/rubble");
  ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace rubble
