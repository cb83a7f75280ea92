#include <gtest/gtest.h>

#include "e2e/scripted_run.h"

namespace rubble {
namespace {

using test::ScriptedRun;

// The saucer glides in for about three and a half seconds, hovers, and its
// blast lands about four and a half seconds after the tap.
TEST_F(ScriptedRun, TheUfosBlastBreaksTheSideViewCity) {
  ASSERT_NO_FATAL_FAILURE(Fire("UFO", "@-2,24,0", 20 + 60 * 5));
  auto rows = Rows();
  EXPECT_EQ(rows[20 + 60 * 3]["blocks_shattered"], 0);  // still on its way
  EXPECT_GT(rows.back()["blocks_shattered"], 2);
}

TEST_F(ScriptedRun, TheUfosBlastBreaksTheThreeDimensionalCity) {
  ASSERT_NO_FATAL_FAILURE(Fire("UFO", "640 330", 20 + 60 * 5, {"--city", "9"}));
  EXPECT_GT(Rows().back()["blocks_shattered"], 0);
}

}  // namespace
}  // namespace rubble
