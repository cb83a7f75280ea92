#include <gtest/gtest.h>

#include "app/command_line.h"
#include "platform/application.h"

namespace rubble {
namespace {

TEST(CommandLine, ParsesOptions) {
  CommandLine cl;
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

TEST(CommandLine, RejectsBadValues) {
  struct Case {
    std::vector<std::string> args;
  };
  for (auto& c : std::vector<Case>{{{"--frames"}},
                                   {{"--frames", "ten"}},
                                   {{"--frames", "-1"}},
                                   {{"--fixed-dt", "0"}},
                                   {{"--fixed-dt", "x"}},
                                   {{"--seed", "1.5"}},
                                   {{"--screenshot", "nofame"}},
                                   {{"--bogus"}}}) {
    CommandLine cl;
    EXPECT_NE(cl.Parse(c.args), "") << c.args[0];
  }
  EXPECT_NE(CommandLine::Usage().find("--seed"), std::string::npos);
}

TEST(Application, OpensOnlyWebAddresses) {
  std::vector<std::string> opened;
  Application::SetURLOpener([&](const std::string& u) {
    opened.push_back(u);
    return true;
  });
  EXPECT_TRUE(Application::OpenURL("https://example.org/privacy"));
  EXPECT_TRUE(Application::OpenURL("HTTP://example.org"));
  for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "https://a b",
                          "https://x\n--flag", "-https://x", "https://"})
    EXPECT_FALSE(Application::OpenURL(bad)) << bad;
  EXPECT_EQ(opened.size(), 2u);
  Application::SetURLOpener(nullptr);
}

}  // namespace
}  // namespace rubble
