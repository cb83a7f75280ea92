#include <gtest/gtest.h>

#include "e2e/scripted_run.h"

namespace rubble {
namespace {

using test::ScriptedRun;

// The volcano rises for about five seconds and lets its lava run for two;
// its first fireballs are on the city about ten seconds after the tap.
TEST_F(ScriptedRun, TheVolcanosFireballsBreakTheSideViewCity) {
  ASSERT_NO_FATAL_FAILURE(Fire("Volcano", "@-2,24,0", 20 + 60 * 13));
  auto rows = Rows();
  EXPECT_EQ(rows[20 + 60 * 7]["blocks_shattered"], 0);  // still rising and flowing
  EXPECT_GT(rows.back()["blocks_shattered"], 2);
}

TEST_F(ScriptedRun, TheVolcanoErruptsInTheThreeDimensionalCity) {
  ASSERT_NO_FATAL_FAILURE(Fire("Volcano", "640 330", 20 + 60 * 13, {"--city", "9"}));
  EXPECT_GT(Rows().back()["blocks_shattered"], 0);
}

}  // namespace
}  // namespace rubble
