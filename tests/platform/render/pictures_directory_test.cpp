/*
 * Builds a throwaway home directory for each table row, points the environment at it and checks
 * which folder PicturesDirectory() picks there. A row may add a user-dirs.dirs file, a Pictures
 * folder, both or neither. The expected folder is stored relative to the home, since its real path
 * is known only at run time.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/render/screenshot.h"
#include "support/temp_dir.h"

namespace rubble {
namespace {

// Sets an environment variable for the test's length, restoring it after.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
    // The old value is copied into a string because a later setenv or unsetenv may invalidate the
    // pointer getenv returned.
    if (const char* old = std::getenv(name)) _old = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (_old)
      setenv(_name, _old->c_str(), 1);
    else
      unsetenv(_name);
  }

 private:
  const char* _name;
  std::optional<std::string> _old;
};

struct PicturesCase {
  const char* name;
  const char* userDirsLine;  // nullptr: no user-dirs.dirs
  bool homePictures;         // ~/Pictures exists
  const char* want;          // relative to the temporary home
};

class PicturesDirectoryTest : public ::testing::TestWithParam<PicturesCase> {};

TEST_P(PicturesDirectoryTest, F12FollowsTheUsersPicturesFolder) {
  const PicturesCase& c = GetParam();
  // Declared before the ScopedEnv objects, so it is destroyed after them: HOME is restored while
  // the directory object still exists.
  test::TempDir home;
  ScopedEnv h("HOME", home.path().string());
  ScopedEnv x("XDG_PICTURES_DIR", std::nullopt);
  ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
  ScopedEnv rubbleConfig("RUBBLE_CONFIG_DIR", (home.path() / "cfg").string());
  if (c.homePictures) std::filesystem::create_directories(home.path() / "Pictures");
  if (c.userDirsLine) {
    std::filesystem::create_directories(home.path() / ".config");
    std::string line = c.userDirsLine;
    // ABS stands for the temporary home: "ABS/shots" becomes that home's absolute path followed by
    // "/shots".
    auto at = line.find("ABS");
    if (at != std::string::npos) line.replace(at, 3, home.path().string());
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // PicturesDirectory() is called.
    std::ofstream(home.path() / ".config" / "user-dirs.dirs")
        << "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
        << line << "\n";
  }
  EXPECT_EQ(PicturesDirectory(), home.path() / c.want);
  // A named folder is made if missing; the config directory is the game's own.
  if (std::string(c.want) != "cfg") {
    EXPECT_TRUE(std::filesystem::is_directory(home.path() / c.want));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PicturesDirectoryTest,
    ::testing::Values(
        PicturesCase{"UserDirsUnderHome", "XDG_PICTURES_DIR=\"$HOME/Bilder\"", true, "Bilder"},
        PicturesCase{"UserDirsAbsolute", "XDG_PICTURES_DIR=\"ABS/shots\"", false, "shots"},
        PicturesCase{"UserDirsSwitchedOff", "XDG_PICTURES_DIR=\"$HOME/\"", true, "Pictures"},
        PicturesCase{"UserDirsRelativeIsIgnored", "XDG_PICTURES_DIR=\"Bilder\"", true, "Pictures"},
        PicturesCase{"NoUserDirs", nullptr, true, "Pictures"},
        PicturesCase{"NothingAtAll", nullptr, false, "cfg"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rubble
