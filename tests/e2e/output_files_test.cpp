/*
 * Runs the game with an output file that cannot be written or is never reached, and expects exit
 * code 4. A log sink gathers the errors and notes any line that says "saved" while the game runs.
 */
#include <gtest/gtest.h>

#include "e2e/game_run.h"
#include "platform/log.h"
#include "support/temp_dir.h"

namespace rubble {
namespace {

// A file the player asked for and did not get is a failed run (exit status
// 4, one line saying why), never "saved".
class OutputFiles : public ::testing::Test {
 protected:
  int Run(const char* mode, std::vector<std::string> extra, int frames = 12) {
    auto old = Log::SetSink([&](LogLevel level, std::string_view m) {
      if (level == LogLevel::Error) errors.emplace_back(m);
      if (m.find("saved") != std::string_view::npos) saved = true;
    });
    int rc = test::RunGame(dir.path(), "", frames, mode, std::move(extra));
    // The sink refers to this fixture's members, so the old one goes back before the fixture can
    // be destroyed.
    Log::SetSink(old);
    return rc;
  }
  test::TempDir dir;
  std::vector<std::string> errors;
  bool saved = false;
};

TEST_F(OutputFiles, AStatsFileThatRefusesItsRowsFailsTheRun) {
  // On Linux /dev/full opens normally but refuses every write, so the failure shows only once rows
  // are written out.
  EXPECT_EQ(Run("--headless", {"--stats", "/dev/full"}), 4);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("/dev/full"), std::string::npos) << errors[0];
}

TEST_F(OutputFiles, AScreenshotThatCannotBeWrittenFailsTheRun) {
  int rc = Run("--offscreen", {"--screenshot", "/dev/full@10"});
  if (rc == 1) GTEST_SKIP() << "no OpenGL ES context with the offscreen driver";
  EXPECT_EQ(rc, 4);
  EXPECT_FALSE(saved);
  // Fatal on purpose, since back() on an empty vector is undefined.
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("could not save the screenshot /dev/full"), std::string::npos)
      << errors.back();
}

TEST_F(OutputFiles, AScreenshotOfAFrameTheRunNeverReachesFailsTheRun) {
  // Frame 30 is asked for, but the run stops after 5.
  int rc = Run("--offscreen", {"--screenshot", (dir.path() / "late.png").string() + "@30"}, 5);
  if (rc == 1) GTEST_SKIP() << "no OpenGL ES context with the offscreen driver";
  EXPECT_EQ(rc, 4);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "late.png"));
}

}  // namespace
}  // namespace rubble
