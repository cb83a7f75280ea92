#include <gtest/gtest.h>

#include <fstream>

#include "e2e/game_run.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "support/temp_dir.h"

namespace rubble {
namespace {

// The game's stored choices after a run that stored a city the game does not
// have, or after someone edited the preference file by hand.
class StoredValues : public ::testing::Test {
 protected:
  int Run(const std::string& script, int frames) {
    auto old = Log::SetSink([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
    int rc = test::RunGame(dir.path(), script, frames, "--headless", {});
    Log::SetSink(old);
    return rc;
  }
  bool Logged(const std::string& part) const {
    for (const std::string& line : logged)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  test::TempDir dir;
  std::vector<std::string> logged;
};

TEST_F(StoredValues, ACityThatDoesNotExistReloadsIntoTheFirstCityAndIsMended) {
  ASSERT_EQ(Run("5 call RestartLevel 99\n", 30), 0);
  EXPECT_EQ(PreferenceStore(dir.path()).GetInt("City", -1), 0);
  logged.clear();
  ASSERT_EQ(Run("", 10), 0);  // the next start
  EXPECT_FALSE(Logged("weather table"));
  EXPECT_FALSE(Logged("City"));
}

TEST_F(StoredValues, WrongTypesAndRangesLoadAsTheDefaultsAndAreWrittenBack) {
  std::ofstream(dir.path() / "preferences.json")
      << R"({"entries": [["City", "three"], ["Weather", -4], ["Background", 1000],)"
      << R"( ["Resolution", 99]]})";
  ASSERT_EQ(Run("", 10), 0);
  EXPECT_FALSE(Logged("weather table"));
  PreferenceStore stored(dir.path());
  EXPECT_EQ(stored.GetInt("City", -1), 0);
  EXPECT_EQ(stored.GetInt("Weather", -1), 0);
  EXPECT_EQ(stored.GetInt("Background", -1), 0);
  EXPECT_EQ(stored.GetInt("Resolution", -1), 1);
  logged.clear();
  ASSERT_EQ(Run("", 10), 0);  // mended: the next start has nothing to say about them
  for (const char* key : {"City", "Weather", "Background", "Resolution"})
    EXPECT_FALSE(Logged(std::string("'") + key + "'")) << key;
}

}  // namespace
}  // namespace rubble
