#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "e2e/game_run.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "support/temp_dir.h"

namespace rubble {
namespace {

// A player's shell may limit the size of the files it writes (ulimit -f). The
// game must run on and treat the refused write as a failed save.
TEST(FileSizeLimit, TheFirstSaveFailsAndTheGameRunsOn) {
  test::TempDir dir;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit limit{16, 16};  // smaller than any preference file
    setrlimit(RLIMIT_FSIZE, &limit);
    Log::SetSink([](LogLevel, std::string_view) {});
    int rc = test::RunGame(dir.path(), "", 20, "--headless", {});
    _exit(rc == 0 && !std::filesystem::exists(dir.path() / "preferences.json") ? 0 : 10 + rc);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace rubble
