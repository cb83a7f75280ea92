/*
 * Checks where the key prefix comes from: a valid environment value first, then the first line of
 * a file in the preference directory, then the built-in default. The result is kept until Reload,
 * which only forgets it; the next Current() looks again. A rejected value costs one log line that
 * must not contain it, so the fixture collects log lines.
 */
#include "game/save_key_prefix.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "platform/log.h"
#include "saved_data_fixture.h"

namespace rubble {
namespace {

class SaveKeyPrefixTest : public SavedDataTest {
 protected:
  // The base goes first because it creates the directory that WriteFile uses; lines it may log are
  // not collected.
  void SetUp() override {
    SavedDataTest::SetUp();
    _oldSink = Log::SetSink([this](LogLevel, std::string_view line) { _lines.emplace_back(line); });
  }
  void TearDown() override {
    // The sink points at this fixture, so it must go before the object does.
    Log::SetSink(std::move(_oldSink));
    SavedDataTest::TearDown();
  }
  void WriteFile(const std::string& content) {
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // Current() reads it. Binary mode keeps "\r\n" as written.
    std::ofstream(_directory / SaveKeyPrefix::FileName, std::ios::binary) << content;
  }
  void ExpectOneLineWithout(const std::string& secret) {
    ASSERT_EQ(_lines.size(), 1u);
    EXPECT_EQ(_lines[0].find(secret), std::string::npos) << _lines[0];
  }

  Log::Sink _oldSink;
  std::vector<std::string> _lines;
};

TEST_F(SaveKeyPrefixTest, DefaultIsOneFixedValidValue) {
  // Changing this text would make data saved under the default prefix unreadable.
  EXPECT_EQ(SaveKeyPrefix::Default, "Rb7!kQ2#pZ");
  EXPECT_TRUE(SaveKeyPrefix::IsValid(SaveKeyPrefix::Default));
  EXPECT_EQ(SaveKeyPrefix::Current(), SaveKeyPrefix::Default);
  EXPECT_TRUE(_lines.empty());
}

TEST_F(SaveKeyPrefixTest, ValidityIsTenPrintableAsciiCharacters) {
  // Space and '~' are the ends of the printable range. The last three cases are ten bytes long, so
  // only their content can fail them: 8 digits plus a two-byte letter, for one. Split literals
  // stop an escape from swallowing the digits after it.
  const std::pair<std::string, bool> cases[] = {
      {"0123456789", true},
      {"          ", true},
      {"~!@#$%^&*(", true},
      {"012345678", false},
      {"0123456789A", false},
      {"", false},
      {"01234\t6789", false},
      {"0123456\x7f"
       "89",
       false},
      {"01234567\xc3\xa9", false},
      {std::string("0123\0"
                   "56789",
                   10),
       false},
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(SaveKeyPrefix::IsValid(text), valid) << text;
}

TEST_F(SaveKeyPrefixTest, EnvironmentComesBeforeTheFile) {
  WriteFile("FromFile!!\n");
  setenv(SaveKeyPrefix::EnvironmentVariable, "FromEnv#42", 1);
  EXPECT_EQ(SaveKeyPrefix::Current(), "FromEnv#42");
  EXPECT_TRUE(_lines.empty());
}

TEST_F(SaveKeyPrefixTest, FileIsUsedWithOrWithoutALineEnd) {
  for (const char* content : {"FromFile!!", "FromFile!!\n", "FromFile!!\r\n", "FromFile!!\nmore"}) {
    WriteFile(content);
    SaveKeyPrefix::Reload();
    EXPECT_EQ(SaveKeyPrefix::Current(), "FromFile!!") << content;
  }
  EXPECT_TRUE(_lines.empty());
}

TEST_F(SaveKeyPrefixTest, IsResolvedOnceUntilReloaded) {
  EXPECT_EQ(SaveKeyPrefix::Current(), SaveKeyPrefix::Default);
  WriteFile("FromFile!!");
  EXPECT_EQ(SaveKeyPrefix::Current(), SaveKeyPrefix::Default);
  SaveKeyPrefix::Reload();
  EXPECT_EQ(SaveKeyPrefix::Current(), "FromFile!!");
}

TEST_F(SaveKeyPrefixTest, InvalidEnvironmentValueIsIgnoredWithOneLineThatHidesIt) {
  // Nine characters, eleven, a tab, and ten UTF-8 bytes that are not all ASCII.
  const char* bad[] = {"TooShort9", "ElevenChars", "Tab\there!!", "Zürich!!!"};
  for (const char* value : bad) {
    SCOPED_TRACE(value);
    // Each round must log exactly one line of its own.
    _lines.clear();
    WriteFile("FromFile!!");
    setenv(SaveKeyPrefix::EnvironmentVariable, value, 1);
    SaveKeyPrefix::Reload();
    EXPECT_EQ(SaveKeyPrefix::Current(), "FromFile!!");
    EXPECT_EQ(SaveKeyPrefix::Current(), "FromFile!!");  // a second use logs nothing more
    ExpectOneLineWithout(value);
    EXPECT_NE(_lines[0].find(SaveKeyPrefix::EnvironmentVariable), std::string::npos);
  }
}

TEST_F(SaveKeyPrefixTest, InvalidFileIsIgnoredWithOneLineThatHidesIt) {
  WriteFile("Secret-1234567");
  EXPECT_EQ(SaveKeyPrefix::Current(), SaveKeyPrefix::Default);
  ExpectOneLineWithout("Secret-1234567");
}

}  // namespace
}  // namespace rubble
