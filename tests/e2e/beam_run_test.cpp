/*
 * Holds a beam weapon down through a scripted press, moves and release, then judges the run by its
 * per-frame stats. Points with @ are places in the world; bare pairs are screen pixels.
 */
#include <gtest/gtest.h>

#include "e2e/scripted_run.h"

namespace rubble {
namespace {

using test::ScriptedRun;

TEST_F(ScriptedRun, TheParticleBeamHeldAcrossTheSideViewCityCutsItDown) {
  ASSERT_EQ(Run("10 select ParticleBeam\n20 press @-6,24,0\n50 move @0,24,0\n"
                "90 move @6,24,0\n140 release @6,24,0\n",
                160),
            0);
  auto rows = Rows();
  // Row 15 falls after the select at 10 but before the press at 20, so it shows the untouched
  // city.
  EXPECT_EQ(rows[15]["blocks_shattered"], 0);
  EXPECT_GT(rows[140]["blocks_shattered"], 2);
}

TEST_F(ScriptedRun, TheParticleBeamCutsDownTheThreeDimensionalCity) {
  ASSERT_EQ(Run("10 select ParticleBeam\n20 press 640 330\n60 move 700 330\n100 release 700 330\n",
                110, {"--city", "9"}),
            0);
  EXPECT_GT(Rows().back()["blocks_shattered"], 0);
}

TEST_F(ScriptedRun, TheGravityBeamLiftsStoreysOutOfTheSideViewCity) {
  // The hold rises from y 20 to 30 and ends at frame 100, so row 90 below still catches it.
  ASSERT_EQ(Run("10 select GravityBeam\n20 press @-3,20,0\n40 move @-3,26,0\n"
                "80 move @-3,30,0\n100 release @-3,30,0\n",
                110),
            0);
  auto rows = Rows();
  // What it holds is awake and moving; the standing city sleeps.
  EXPECT_GT(rows[90]["active_bodies"], rows[15]["active_bodies"]);
}

}  // namespace
}  // namespace rubble
