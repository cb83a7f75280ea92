/*
 * Checks the command line parser and the filter in front of opening web addresses. Parse returns
 * an empty string on success and a message otherwise, so each test compares that string before
 * trusting the fields. The limits are tested from both sides: the largest accepted values in one
 * test, the first refused ones in another. The address test puts a recording function in place of
 * the real opener.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "platform/application.h"

namespace rubble {
namespace {

TEST(CommandLine, ParsesOptions) {
  CommandLine cl;
  // The screenshot value contains two @ signs; the last one separates the frame number, so the
  // file name may contain others.
  EXPECT_EQ(cl.Parse({"--headless", "--frames", "120", "--fixed-dt", "0.016", "--seed", "99",
                      "--config-dir", "/tmp/x", "--screenshot", "/tmp/a@b.png@30"}),
            "");
  EXPECT_TRUE(cl.headless);
  EXPECT_EQ(cl.frames, 120);
  EXPECT_FLOAT_EQ(cl.fixedDt, 0.016f);
  EXPECT_EQ(cl.seed, 99u);
  EXPECT_EQ(cl.configDir, "/tmp/x");
  EXPECT_EQ(cl.screenshotFile, "/tmp/a@b.png");
  EXPECT_EQ(cl.screenshotFrame, 30);
}

TEST(CommandLine, TakesTheDebrisCollisionSetting) {
  CommandLine none;
  EXPECT_EQ(none.Parse({"--headless"}), "");
  EXPECT_FALSE(none.debrisCollisions);  // the stored setting stays as it is
  CommandLine cl;
  EXPECT_EQ(cl.Parse({"--debris-collisions", "large"}), "");
  EXPECT_EQ(cl.debrisCollisions, DebrisCollisions::Mode::LargeOnly);
  // Parsing again with the same object replaces the earlier mode, and the capital letter shows
  // that case is ignored here.
  EXPECT_EQ(cl.Parse({"--debris-collisions", "World"}), "");
  EXPECT_EQ(cl.debrisCollisions, DebrisCollisions::Mode::WorldOnly);
}

TEST(CommandLine, TakesTheSoundLevelsTable) {
  CommandLine none;
  EXPECT_EQ(none.Parse({"--headless"}), "");
  EXPECT_FALSE(none.soundLevels);
  CommandLine cl;
  EXPECT_EQ(cl.Parse({"--sound-levels"}), "");
  EXPECT_TRUE(cl.soundLevels);
  EXPECT_NE(CommandLine::Usage().find("--sound-levels"), std::string::npos);
}

TEST(CommandLine, RejectsBadValues) {
  struct Case {
    std::vector<std::string> args;
  };
  // Each entry has its own reason to fail: a value is absent, malformed, out of range or given
  // twice. 1000000001 is one above the largest frame, and 4294967296 is one more than 32 unsigned
  // bits hold. An option name following --script or --config-dir is not swallowed as its value.
  for (auto& c : std::vector<Case>{{{"--frames"}},
                                   {{"--frames", "ten"}},
                                   {{"--frames", "-1"}},
                                   {{"--fixed-dt", "0"}},
                                   {{"--fixed-dt", "x"}},
                                   {{"--seed", "1.5"}},
                                   {{"--screenshot", "nofame"}},
                                   {{"--screenshot", "x@99999999999"}},
                                   {{"--screenshot", "x@1000000001"}},
                                   {{"--screenshot", "a@1", "--screenshot", "b@2"}},
                                   {{"--frames", "1000000001"}},
                                   {{"--width", "99999999999999999999"}},
                                   {{"--seed", "4294967296"}},
                                   {{"--script", "--config-dir", "X"}},
                                   {{"--stats", "--summary"}},
                                   {{"--debris-collisions"}},
                                   {{"--debris-collisions", "some"}},
                                   {{"--config-dir", "--headless"}},
                                   {{"--bogus"}}}) {
    // A fresh parser per case, so nothing set by an earlier one can cause the failure.
    CommandLine cl;
    EXPECT_NE(cl.Parse(c.args), "") << c.args[0];
  }
  EXPECT_NE(CommandLine::Usage().find("--seed"), std::string::npos);
}

TEST(CommandLine, TheLargestValuesStillParseAndAFileNamedLikeAnOptionIsReachable) {
  CommandLine cl;
  // The leading ./ keeps the file name from looking like an option, which would be refused as a
  // value.
  EXPECT_EQ(cl.Parse({"--frames", "1000000000", "--seed", "4294967295", "--screenshot",
                      "x@1000000000", "--script", "./--odd"}),
            "");
  EXPECT_EQ(cl.screenshotFrame, 1000000000);
  EXPECT_EQ(cl.scriptFile, "./--odd");
}

TEST(CommandLine, AnUnknownOptionIsEchoedShortAndOnOneLine) {
  CommandLine cl;
  // A name of 100 MiB ending in a line break: the message must shorten it and also drop the break.
  std::string error = cl.Parse({"--" + std::string(100 * 1024 * 1024, 'x') + "\n"});
  EXPECT_LT(error.size(), 200u);
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(Application, OpensOnlyWebAddresses) {
  std::vector<std::string> opened;
  Application::SetURLOpener([&](const std::string& u) {
    opened.push_back(u);
    return true;
  });
  EXPECT_TRUE(Application::OpenURL("https://example.org/privacy"));
  EXPECT_TRUE(Application::OpenURL("HTTP://example.org"));
  EXPECT_TRUE(Application::OpenURL("https://例え.jp/ü"));
  // The split literals are needed because b is a hexadecimal digit: written in one piece, it would
  // be read as part of the escape before it.
  for (const char* bad :
       {"", "file:///etc/passwd", "javascript:alert(1)", "https://a b", "https://x\n--flag",
        "-https://x", "https://", "https://x\r",
        // hidden characters that turn or break what the player reads
        "https://example.org/\u202Egnp.exe", "https://\u2066evil\u2069.org", "https://a\u200Fb",
        "https://a\u061Cb", "https://a\u2028b", "https://a\u0085b",
        // bytes that are not UTF-8
        "https://a\xff"
        "b",
        "https://a\xc0\xaf"
        "b",
        "https://a\xed\xa0\x80"
        "b",
        "https://a\xe2\x80"})
    EXPECT_FALSE(Application::OpenURL(bad)) << bad;
  // Counts the three accepted addresses, which proves that no refused one reached the opener.
  EXPECT_EQ(opened.size(), 3u);
  // The opener refers to the local vector, so it must be removed before the test returns.
  Application::SetURLOpener(nullptr);
}

}  // namespace
}  // namespace rubble
