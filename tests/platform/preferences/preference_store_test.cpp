/*
 * Exercises a store that keeps int and string preferences in preferences.json: what survives a
 * reload, how damaged files are handled and what a failed save leaves behind. The usual path is to
 * write a raw file or save through one store, then open a second store on the same temporary
 * directory, so the values checked come from disk and not from memory. Constructing a store reads
 * the file and may also mend it or move it aside, so several tests check the directory without
 * calling Save. Tests that provoke log messages swap the shared log sink and put the old one back.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/preferences.h"
#include "support/temp_dir.h"

namespace rubble {
namespace {

TEST(PreferenceStore, RoundTripsIntsAndStringsWithAnyCharacters) {
  test::TempDir dir;
  const std::string oddKey = "k\"ey\n\t\\ é 漢 \x01";
  // The explicit length 4 keeps the bytes after the NUL; built from the bare literal, the string
  // would stop at "v". The byte \xff can't occur in valid UTF-8, so the value can't be written to
  // the file as plain text.
  const std::string oddValue = std::string("v\0al", 4) + "\"}{,\n\xff";
  {
    // This store lives in its own block and is gone before the next one opens, so the second store
    // can only know these values by reading the saved file.
    PreferenceStore s(dir.path());
    s.SetInt("City", 9);
    // The lowest 32-bit int is written as a subtraction because 2147483648 doesn't fit an int, so
    // negating that literal would not give an int expression.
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

// The first store is destroyed without a Save, so this also shows that its destructor writes
// nothing.
TEST(PreferenceStore, UnsavedChangesAreNotOnDisk) {
  test::TempDir dir;
  {
    PreferenceStore s(dir.path());
    s.SetInt("A", 1);
  }
  EXPECT_FALSE(PreferenceStore(dir.path()).HasKey("A"));
}

// Lowers the file-size limit for the scope; writes past it fail with EFBIG
// (the signal the limit sends is ignored, as the game ignores it).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // The signal must be ignored before the limit drops, since the default action of SIGXFSZ ends
    // the process instead of letting the write fail.
    _oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &_old);
    rlimit lower = _old;
    // Only the soft limit changes. The hard limit stays as it was, which lets an unprivileged
    // process raise the soft one again in the destructor.
    lower.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lower);
  }
  ~FileSizeLimit() {
    // Undone in reverse order: the limit goes back up first, so no write can meet the low limit
    // while the old signal handler is in place.
    setrlimit(RLIMIT_FSIZE, &_old);
    std::signal(SIGXFSZ, _oldHandler);
  }

 private:
  rlimit _old{};
  void (*_oldHandler)(int) = nullptr;
};

// The first save fits well under the limit of 1024 bytes. Adding B with its 4096 characters makes
// the next file too large, so both later saves fail part way, yet together they log one line.
TEST(PreferenceStore, FailedSaveLeavesThePreviousFileAndSaysSoOnce) {
  test::TempDir dir;
  PreferenceStore s(dir.path());
  s.SetInt("A", 1);
  ASSERT_TRUE(s.Save());
  s.SetString("B", std::string(4096, 'b'));
  std::vector<std::string> logged;
  auto old = Log::SetSink([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
  {
    // The limit holds for the whole process, test output to files included, so the block covers
    // just the two saves.
    FileSizeLimit limit(1024);
    EXPECT_FALSE(s.Save());
    EXPECT_FALSE(s.Save());
  }
  // The sink captures the local vector by reference, and a failing ASSERT returns from the test at
  // once, so the old sink goes back before the first assertion.
  Log::SetSink(old);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("could not save preferences"), std::string::npos) << logged[0];
  // A fresh store shows what is on disk: the file of the first save, with A and without B. The
  // store s itself still holds both in memory.
  EXPECT_EQ(PreferenceStore(dir.path()).GetInt("A"), 1);
  EXPECT_FALSE(PreferenceStore(dir.path()).HasKey("B"));
  for (auto& e : std::filesystem::directory_iterator(dir.path()))  // no temporary file left
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// Puts one odd entry between good ones and checks that its neighbours survive. For a bad entry the
// store logs once, keeps the original text in a .corrupt copy and writes a mended file; a valid
// entry causes none of this.
TEST(PreferenceStore, ABadEntryIsDroppedAloneAndTheFileMended) {
  struct Case {
    // Raw JSON text, spliced into the entries list as it stands.
    const char* entry;
    bool kept;
  };
  // The int limits are probed closely: -2147483648 is kept, while -2147483649 and 2147483648, each
  // one step outside, are dropped. "4G" fails because G is no hex digit, whereas "4A6b" shows that
  // upper and lower case may be mixed.
  for (const Case& c : std::vector<Case>{{"[\"Bad\", 1.5]", false},
                                         {"[\"Bad\", true]", false},
                                         {"[\"Bad\", null]", false},
                                         {"[\"Bad\", 18446744073709551615]", false},
                                         {"[\"Bad\", -2147483649]", false},
                                         {"[\"Bad\", 2147483648]", false},
                                         {"[\"Bad\", {\"hex\": \"4G\"}]", false},
                                         {"[\"Bad\", [1]]", false},
                                         {"[\"Bad\"]", false},
                                         {"[7, 1]", false},
                                         {"\"Bad\"", false},
                                         {"[\"Bad\", {\"hex\": \"4A6b\"}]", true},
                                         {"[\"Bad\", -2147483648]", true}}) {
    SCOPED_TRACE(c.entry);
    test::TempDir dir;
    const std::string text = std::string("{\"entries\": [[\"City\", 3], ") + c.entry +
                             ", [\"Name\", \"x\"], [\"Weather\", 2]]}";
    // The stream is a temporary that closes at the end of this statement, so the text is fully
    // written before the store opens the file.
    std::ofstream(dir.path() / "preferences.json") << text;
    std::vector<std::string> logged;
    auto old = Log::SetSink([&](LogLevel, std::string_view m) { logged.emplace_back(m); });
    PreferenceStore s(dir.path());
    Log::SetSink(old);
    EXPECT_EQ(s.GetInt("City"), 3);
    EXPECT_EQ(s.GetString("Name"), "x");
    EXPECT_EQ(s.GetInt("Weather"), 2);
    EXPECT_EQ(s.HasKey("Bad"), c.kept);
    EXPECT_EQ(logged.size(), c.kept ? 0u : 1u);
    // A valid entry leaves no .corrupt copy to compare, so the remaining checks apply to the
    // dropped ones.
    if (c.kept) continue;
    // The damaged file is kept as it was, and the mended one replaces it.
    std::ifstream kept(dir.path() / "preferences.json.corrupt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), text);
    // No Save was called, so if this store finds City without Bad, the constructor of the first
    // one wrote the mended file itself.
    PreferenceStore again(dir.path());
    EXPECT_EQ(again.GetInt("City"), 3);
    EXPECT_FALSE(again.HasKey("Bad"));
  }
}

// The key FF00 decodes to the bytes ff 00 and the value C3A9aB to c3 a9 ab. The key is built with
// length 2 because its second byte is a NUL.
TEST(PreferenceStore, UpperCaseHexReadsAsTheSameBytes) {
  test::TempDir dir;
  std::ofstream(dir.path() / "preferences.json")
      << "{\"entries\": [[{\"hex\": \"FF00\"}, {\"hex\": \"C3A9aB\"}]]}";
  PreferenceStore s(dir.path());
  EXPECT_EQ(s.GetString(std::string("\xff\0", 2)), "\xc3\xa9\xab");
}

// Byte strings that look like UTF-8 at a glance but are not: each must still
// save and read back exactly, as a key and as a value.
TEST(PreferenceStore, BytesThatAreNotStrictUtf8RoundTrip) {
  const std::vector<std::string> cases = {
      "\xc1\xa9",          // a two-byte form of an ASCII letter
      "\xc0\x80",          // a two-byte NUL
      "\xe0\x80\xaf",      // a three-byte form of '/'
      "\xf0\x80\x80\xaf",  // a four-byte form of '/'
      "\xed\xa0\x80",      // a UTF-16 surrogate
      "\xf4\x90\x80\x80",  // beyond U+10FFFF
      "\xf5\x80\x80\x80",  // a lead byte no character has
      "ok \xc3\xa9 then \xc1\xa9",
  };
  for (const std::string& bytes : cases) {
    test::TempDir dir;
    {
      PreferenceStore s(dir.path());
      s.SetString(bytes, bytes);
      ASSERT_TRUE(s.Save());
    }
    PreferenceStore s(dir.path());
    EXPECT_EQ(s.GetString(bytes), bytes);
  }
}

// A hand-edited file with such bytes in upper-case hex beside a bad entry:
// the mended file is saved at once.
TEST(PreferenceStore, AFileWithNonUtf8HexIsMendedAndKept) {
  test::TempDir dir;
  auto old = Log::SetSink([](LogLevel, std::string_view) {});
  std::ofstream(dir.path() / "preferences.json")
      << "{\"entries\": [[{\"hex\": \"ff15\"}, {\"hex\": \"C1A9\"}], [\"Bad\", 1.5]]}";
  {
    PreferenceStore s(dir.path());
    EXPECT_EQ(s.GetString("\xff\x15"), "\xc1\xa9");
  }
  // Reads the file the first store rewrote, so the value has now passed through decoding, encoding
  // and decoding again.
  PreferenceStore again(dir.path());
  EXPECT_EQ(again.GetString("\xff\x15"), "\xc1\xa9");
  EXPECT_FALSE(again.HasKey("Bad"));
  Log::SetSink(old);
}

// Five rounds each leave an unreadable file for a new store to move aside. The newest copy has no
// number and older ones shift up by one, so after round 4 the copies hold "broken 4", "broken 3"
// and "broken 2", and the first two are gone.
TEST(PreferenceStore, EarlierCorruptCopiesAreKeptNumberedAFewAtMost) {
  test::TempDir dir;
  auto old = Log::SetSink([](LogLevel, std::string_view) {});
  for (int i = 0; i < 5; ++i) {
    std::ofstream(dir.path() / "preferences.json") << "broken " << i;
    PreferenceStore s(dir.path());
  }
  Log::SetSink(old);
  auto read = [&](const char* name) {
    std::ifstream in(dir.path() / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(read("preferences.json.corrupt"), "broken 4");
  EXPECT_EQ(read("preferences.json.corrupt.1"), "broken 3");
  EXPECT_EQ(read("preferences.json.corrupt.2"), "broken 2");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "preferences.json.corrupt.3"));
}

// The JSON here is well formed and holds a good City entry. The padding alone is MaxFileSize
// bytes, so the whole file is over the limit and is turned away for its size, not its syntax.
TEST(PreferenceStore, AFileTooLargeToBeAPreferenceFileIsKeptAside) {
  test::TempDir dir;
  {
    std::ofstream out(dir.path() / "preferences.json");
    out << "{\"entries\": [[\"City\", 3]], \"pad\": \"";
    out << std::string(PreferenceStore::MaxFileSize, ' ') << "\"}";
  }
  auto old = Log::SetSink([](LogLevel, std::string_view) {});
  PreferenceStore s(dir.path());
  Log::SetSink(old);
  EXPECT_FALSE(s.HasKey("City"));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "preferences.json.corrupt"));
}

// The leftover holds JSON cut off in the middle. Opening a store on the directory is enough to
// delete it.
TEST(PreferenceStore, ATemporaryFileLeftByAKilledSaveIsRemoved) {
  test::TempDir dir;
  std::ofstream(dir.path() / "preferences.json.tmp-Ab12Cd") << "{\"entries\": [";
  PreferenceStore s(dir.path());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "preferences.json.tmp-Ab12Cd"));
}

TEST(PreferenceStore, IntegersInRangeAreReadAndOthersMendedToTheFallback) {
  struct Case {
    const char* name;
    // At most one of stored and storedText is set in a case; with neither, the key is absent.
    std::optional<int> stored;
    const char* storedText;
    int expected;
    bool mended;
  };
  for (const Case& c : std::vector<Case>{{"absent", std::nullopt, nullptr, 1, false},
                                         {"low end", 0, nullptr, 0, false},
                                         {"high end", 2, nullptr, 2, false},
                                         {"below", -4, nullptr, 1, true},
                                         {"above", 99, nullptr, 1, true},
                                         {"largest", 2147483647, nullptr, 1, true},
                                         {"text", std::nullopt, "three", 1, true}}) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    PreferenceStore s(dir.path());
    if (c.stored) s.SetInt("Level", *c.stored);
    if (c.storedText) s.SetString("Level", c.storedText);
    int lines = 0;
    auto old = Log::SetSink([&](LogLevel, std::string_view) { ++lines; });
    // Both ends of the range count as valid, so 0 and 2 come back unchanged. The values -4 and 99
    // and the text "three" give the fallback 1, and so does an absent key, though that isn't
    // logged or stored.
    EXPECT_EQ(s.GetIntInRange("Level", 0, 2, 1), c.expected);
    Log::SetSink(old);
    EXPECT_EQ(lines, c.mended ? 1 : 0);
    // The test never saves, so Level is on disk only when mending wrote it. Values in range stay
    // in memory alone.
    PreferenceStore disk(dir.path());
    EXPECT_EQ(disk.HasKey("Level"), c.mended);
    if (c.mended) {
      // The default -1 differs from the fallback 1, so a missing key can't pass for a mended one.
      EXPECT_EQ(disk.GetInt("Level", -1), 1);
      EXPECT_EQ(s.GetInt("Level", -1), 1);
    }
  }
}

// A file that doesn't parse at all yields no entries, not even the intact City before the break.
// It is moved rather than copied, so preferences.json is absent until the next Save, which works
// as usual.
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

// The text is valid JSON, but the only entry has a list as its value, which is neither an int nor
// a string.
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
  // Relies on no store being current yet, so it must come before SetCurrent.
  EXPECT_EQ(Preferences::GetInt("Weather", 4), 4);  // no store: defaults
  PreferenceStore s(dir.path());
  PreferenceStore::SetCurrent(&s);
  Preferences::SetInt("Weather", 2);
  EXPECT_TRUE(Preferences::Save());
  EXPECT_EQ(PreferenceStore(dir.path()).GetInt("Weather"), 2);
  // The current store is a local of this test, so it is cleared before s is destroyed; otherwise
  // later static calls would reach a dead object.
  PreferenceStore::SetCurrent(nullptr);
}

TEST(ConfigDirectory, OverrideThenEnvironmentThenXdg) {
  ::setenv("RUBBLE_CONFIG_DIR", "/tmp/env-dir", 1);
  EXPECT_EQ(ResolveConfigDirectory("/cli"), "/cli");
  EXPECT_EQ(ResolveConfigDirectory(), "/tmp/env-dir");
  ::unsetenv("RUBBLE_CONFIG_DIR");
  ::setenv("XDG_CONFIG_HOME", "/xdg", 1);
  // The XDG path is a base shared by programs, so "rubble" is appended, while the argument and
  // RUBBLE_CONFIG_DIR are taken as they are.
  EXPECT_EQ(ResolveConfigDirectory(), "/xdg/rubble");
  ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace rubble
