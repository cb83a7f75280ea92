/*
 * Checks how OutsideLinks reads its links file and what it does with lines or files it cannot use.
 * Write replaces the file and reloads it, and the tests then ask for addresses while a log sink
 * collects the messages. The store, the sink and the loaded links are global, so the fixture sets
 * them up and puts them back around each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/application.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "support/temp_dir.h"
#include "ui/outside_links.h"

namespace rubble {
namespace {

// The links file of the config directory, read as the menu reads it.
class OutsideLinksFile : public ::testing::Test {
 protected:
  // The directory is declared before the store, so it exists when the store opens its path.
  OutsideLinksFile() : store(dir.path()) {
    for (const char* v :
         {"RUBBLE_URL_PRIVACY", "RUBBLE_URL_TWITTER", "RUBBLE_URL_DISCORD", "RUBBLE_URL_YOUTUBE"})
      unsetenv(v);
    PreferenceStore::SetCurrent(&store);
    oldSink = Log::SetSink([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
  }
  // The sink is restored before logged is destroyed, and the reload comes after the store is
  // removed, so no link from this directory stays loaded.
  ~OutsideLinksFile() override {
    Log::SetSink(oldSink);
    PreferenceStore::SetCurrent(nullptr);
    OutsideLinks::Reload();
  }
  void Write(const std::string& text) {
    // Binary mode keeps the line endings as given. The temporary stream closes at the end of this
    // statement, so the reload sees the whole text.
    std::ofstream(dir.path() / "links", std::ios::binary) << text;
    OutsideLinks::Reload();
  }
  test::TempDir dir;
  PreferenceStore store;
  Log::Sink oldSink;
  std::vector<std::string> logged;
};

TEST_F(OutsideLinksFile, AFileSavedWithWindowsLineEndingsGivesLinksThatOpen) {
  Write("privacy=https://example.org/privacy\r\ntwitter=https://example.org/t\r\n");
  std::vector<std::string> opened;
  Application::SetURLOpener([&](const std::string& u) {
    opened.push_back(u);
    return true;
  });
  EXPECT_EQ(OutsideLinks::Address(OutsideLinks::Privacy), "https://example.org/privacy");
  EXPECT_TRUE(OutsideLinks::Open(OutsideLinks::Privacy));
  EXPECT_TRUE(OutsideLinks::Open(OutsideLinks::Twitter));
  Application::SetURLOpener(nullptr);
  EXPECT_EQ(opened,
            (std::vector<std::string>{"https://example.org/privacy", "https://example.org/t"}));
  EXPECT_TRUE(logged.empty());
}

TEST_F(OutsideLinksFile, AnAddressThatWouldBeRefusedHasNoButton) {
  Write(
      "privacy=https://example.org/\xE2\x80\xAEgnp.exe\ntwitter=ftp://example.org\n"
      "youtube=https://example.org/ok\n");
  EXPECT_EQ(OutsideLinks::Address(OutsideLinks::Privacy), "");
  EXPECT_EQ(OutsideLinks::Address(OutsideLinks::Twitter), "");
  EXPECT_EQ(OutsideLinks::Address(OutsideLinks::Youtube), "https://example.org/ok");
  // Each refused address gives one log line, and the good one after them still loads.
  EXPECT_EQ(logged.size(), 2u);
}

TEST_F(OutsideLinksFile, AHugeOrOddFileIsIgnoredWithOneLine) {
  Write("privacy=https://example.org/" + std::string(100 * 1024, 'x') + "\n");
  EXPECT_EQ(OutsideLinks::Address(OutsideLinks::Privacy), "");
  std::filesystem::remove(dir.path() / "links");
  std::filesystem::create_directory(dir.path() / "links");
  OutsideLinks::Reload();
  EXPECT_EQ(OutsideLinks::Address(OutsideLinks::Privacy), "");
  // The oversized file and the directory in its place are logged once each.
  EXPECT_EQ(logged.size(), 2u);
}

}  // namespace
}  // namespace rubble
