#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/game_run.h"
#include "platform/log.h"
#include "support/temp_dir.h"

namespace rubble {
namespace {

// A player's first start of each city: the log stays quiet (no warning, no
// error: every weapon on the strip is built and has its settings).
class FirstContact : public ::testing::TestWithParam<int> {
 protected:
  test::TempDir dir;
};

TEST_P(FirstContact, ANormalStartLogsNothingAlarming) {
  std::vector<std::string> lines;
  Log::Sink old = Log::SetSink([&lines](LogLevel level, std::string_view line) {
    if (level != LogLevel::Info) lines.emplace_back(line);
  });
  int rc = test::RunGame(dir.path(), "", 90, "--headless", {"--city", std::to_string(GetParam())});
  Log::SetSink(old);
  EXPECT_EQ(rc, 0);
  for (const std::string& line : lines) ADD_FAILURE() << line;
}

INSTANTIATE_TEST_SUITE_P(Cities, FirstContact, ::testing::Values(0, 3, 6, 9, 12));

}  // namespace
}  // namespace rubble
