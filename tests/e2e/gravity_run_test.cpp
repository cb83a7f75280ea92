/*
 * Fires the black hole and the antimatter explosion into a side-view and a 3D city and reads the
 * damage from the per-frame stats. Run lengths are written as 20 frames plus seconds of 60 frames.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/scripted_run.h"

namespace rubble {
namespace {
using test::ScriptedRun;

// Starts from 0, so an empty run gives 0; that suits counts, which cannot be negative.
template <class Rows>
double Max(const Rows& rows, const char* key) {
  double m = 0;
  for (const auto& r : rows) m = std::max(m, r[key]);
  return m;
}

TEST_F(ScriptedRun, BlackHoleShattersTheSideViewCityAndSwallowsPieces) {
  ASSERT_NO_FATAL_FAILURE(Fire("BlackHole", "@-2,22,0", 20 + 60 * 3));
  auto rows = Rows();
  EXPECT_EQ(rows[15]["blocks_shattered"], 0);
  EXPECT_GT(rows.back()["blocks_shattered"], 5);
  // Ending below the peak means that pieces were taken away after they broke off.
  EXPECT_LT(rows.back()["pieces_live"], Max(rows, "pieces_live"));
}

TEST_F(ScriptedRun, BlackHoleWorksInTheThreeDimensionalCity) {
  ASSERT_NO_FATAL_FAILURE(Fire("BlackHole", "640 330", 20 + 60 * 2, {"--city", "9"}));
  EXPECT_GT(Rows().back()["blocks_shattered"], 3);
}

TEST_F(ScriptedRun, AntimatterSucksInTheSideViewCityAndBlowsItOut) {
  // That makes 470 frames, so the last row lies well after row 320, which it is compared with
  // below.
  ASSERT_NO_FATAL_FAILURE(Fire("AntimatterExplosion", "@-2,22,0", 20 + 60 * 7 + 30));
  auto rows = Rows();
  EXPECT_GT(rows[20 + 60]["blocks_shattered"], 3);
  // The blow-out flings the rubble it held far and wide: pieces thrown out
  // of sight are removed.
  EXPECT_LT(rows.back()["pieces_live"], rows[20 + 60 * 5]["pieces_live"]);
}

TEST_F(ScriptedRun, AntimatterWorksInTheThreeDimensionalCity) {
  ASSERT_NO_FATAL_FAILURE(Fire("AntimatterExplosion", "640 330", 20 + 60 * 2, {"--city", "9"}));
  EXPECT_GT(Rows().back()["blocks_shattered"], 3);
}

}  // namespace
}  // namespace rubble
