#include <gtest/gtest.h>

#include "e2e/scripted_run.h"

namespace rubble {
namespace {

using test::ScriptedRun;

// The saucer glides in for about three and a half seconds, hovers, and its
// blast lands about four and a half seconds after the tap.
TEST_F(ScriptedRun, TheUfosBlastBreaksTheSideViewCity) {
  ASSERT_EQ(Run("10 select UFO\n20 tap @-2,24,0\n", 20 + 60 * 5), 0);
  auto rows = Rows();
  EXPECT_EQ(rows[20 + 60 * 3]["blocks_shattered"], 0);  // still on its way
  EXPECT_GT(rows.back()["blocks_shattered"], 2);
}

TEST_F(ScriptedRun, TheUfosBlastBreaksTheThreeDimensionalCity) {
  ASSERT_EQ(Run("10 select UFO\n20 tap 640 330\n", 20 + 60 * 5, {"--city", "9"}), 0);
  EXPECT_GT(Rows().back()["blocks_shattered"], 0);
}

}  // namespace
}  // namespace rubble
